// The stock pens.
#include "platform/gdi/CPen.h"

CPen* CPen::NullPen() {
    // Built on the first call; every later call returns this same pen.
    static CPen pen(PS_NULL, 1, RGB(0, 0, 0));
    return &pen;
}

CPen* CPen::BlackPen() {
    static CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    return &pen;
}
