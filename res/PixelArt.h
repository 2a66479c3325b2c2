// Small pictures kept as text so that they can be read and changed in a review: one character per
// pixel, each character a colour of a palette.
#pragma once

#include <span>
#include <string_view>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

struct PaletteEntry {
    char key;
    COLORREF color;
};

// The sixteen colours of the handheld's 4-bit pictures, each with the letter the art uses:
//   k black    m maroon   g green    o olive    n navy     p purple   t teal     s silver
//   d grey     r red      l lime     y yellow   b blue     M magenta  c cyan     w white
// '.' is magenta too: the key colour that tool bars and icons leave transparent. Art never uses
// 'M' for a visible pixel, since it would vanish.
std::span<const PaletteEntry> ClassicPalette();

// rows: one string per pixel row, all of one length. A character outside the palette or a ragged
// row is a fault of the art, not of the user: std::logic_error names the row.
Surface DecodePixelArt(std::span<const std::string_view> rows,
                       std::span<const PaletteEntry> palette);
