// The stock font of a fresh drawing context.
#include "platform/gdi/CFont.h"

CFont* CFont::SystemFont() {
    static CFont font([] {
        LOGFONT lf;
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfFaceName = u"System";
        return lf;
    }());
    return &font;
}
