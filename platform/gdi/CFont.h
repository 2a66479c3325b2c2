// A font described as the handheld describes one. A positive height is the cell height (ascent
// plus descent), a negative one the character (em) height. Faces the host lacks fall back to their
// metric twins ("Arial" to Liberation Sans, "Tahoma" and "System" to DejaVu Sans).
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    std::u16string lfFaceName;
};

class CFont {
  public:
    explicit CFont(const LOGFONT& lf) : m_logFont(lf) {}
    virtual ~CFont() = default;
    const LOGFONT& logFont() const { return m_logFont; }

    // The font a fresh drawing context uses.
    static CFont* SystemFont();

  private:
    LOGFONT m_logFont;
};
