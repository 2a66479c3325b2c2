// Turns text pictures into surfaces.
#include "res/PixelArt.h"

#include <array>
#include <stdexcept>
#include <string>

// Supplies the shared letter-to-colour table and turns rows of letters into a surface, one pixel
// per character. The decoder first spreads the palette over a table indexed by character, then
// checks and translates the rows from top to bottom. The table here is static, so the returned
// span stays valid after the call.
std::span<const PaletteEntry> ClassicPalette() {
    static constexpr std::array<PaletteEntry, 17> kPalette{{
        {'k', RGB(0, 0, 0)},
        {'m', RGB(128, 0, 0)},
        {'g', RGB(0, 128, 0)},
        {'o', RGB(128, 128, 0)},
        {'n', RGB(0, 0, 128)},
        {'p', RGB(128, 0, 128)},
        {'t', RGB(0, 128, 128)},
        {'s', RGB(192, 192, 192)},
        {'d', RGB(128, 128, 128)},
        {'r', RGB(255, 0, 0)},
        {'l', RGB(0, 255, 0)},
        {'y', RGB(255, 255, 0)},
        {'b', RGB(0, 0, 255)},
        {'M', RGB(255, 0, 255)},
        {'c', RGB(0, 255, 255)},
        {'w', RGB(255, 255, 255)},
        {'.', kKeyColor},
    }};
    return kPalette;
}

Surface DecodePixelArt(std::span<const std::string_view> rows,
                       std::span<const PaletteEntry> palette) {
    // The known flags tell a character the palette lacks from one whose pixel value happens to be
    // zero.
    std::array<Pixel, 256> lookup{};
    std::array<bool, 256> known{};
    for (const PaletteEntry& entry : palette) {
        // Plain char may be signed, and a negative value would index outside the tables. If a key
        // occurs twice, the later entry wins.
        const auto index = static_cast<unsigned char>(entry.key);
        lookup[index] = ToPixel(entry.color);
        known[index] = true;
    }

    // The first row sets the width for the rest; no rows at all give a 0 x 0 surface.
    const int width = rows.empty() ? 0 : int(rows.front().size());
    Surface surface(width, int(rows.size()));
    for (int y = 0; y < surface.height(); ++y) {
        const std::string_view row = rows[std::size_t(y)];
        // Checked before the row is read, so the loop below cannot run past the end of a short
        // one.
        if (int(row.size()) != width)
            throw std::logic_error("pixel art row " + std::to_string(y) + " has the wrong length");
        Pixel* out = surface.row(y);
        for (int x = 0; x < width; ++x) {
            const auto index = static_cast<unsigned char>(row[std::size_t(x)]);
            if (!known[index])
                throw std::logic_error("pixel art row " + std::to_string(y) +
                                       " uses a colour the palette lacks");
            out[x] = lookup[index];
        }
    }
    return surface;
}
