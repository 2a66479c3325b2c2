// The stock brushes.
#include "platform/gdi/CBrush.h"

// Each stock brush is built on first use, then shared by callers.
CBrush* CBrush::NullBrush() {
    static CBrush brush{NullTag{}};
    return &brush;
}

CBrush* CBrush::WhiteBrush() {
    static CBrush brush(RGB(255, 255, 255));
    return &brush;
}
