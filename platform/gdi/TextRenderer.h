// Text through Qt's font engine, unantialiased, so glyph pixels carry the text colour exactly.
#pragma once

#include <string>

#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

namespace TextRenderer {

struct Colors {
    COLORREF text;
    COLORREF background;
    bool opaque;
};

// The text height, and a block inside the surface that holds every pixel the text set.
struct Drawn {
    int height = 0;
    CRect bounds;
};

// Width and cell height of one line; zero when no QGuiApplication exists.
CSize Extent(const LOGFONT& font, const std::u16string& text);
// Draws one line placed by format (see CDC::DrawText).
Drawn Draw(Surface& s, const LOGFONT& font, const std::u16string& text, const CRect& rect,
           UINT format, const Colors& colors);

}  // namespace TextRenderer
