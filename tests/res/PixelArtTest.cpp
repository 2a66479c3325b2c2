// Text art decoding: every character becomes its palette colour, and broken art is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "res/PixelArt.h"

namespace {

TEST(PixelArt, DecodesEachCharacterToItsColour) {
    // Each string is a row and each character a pixel, so this is 3 wide and 2 high. The dot
    // stands for the transparent key colour, and "g" is the dark green with 128, not 255.
    constexpr std::string_view rows[] = {"kw.", "rgb"};
    const Surface s = DecodePixelArt(rows, ClassicPalette());
    ASSERT_EQ(s.width(), 3);
    ASSERT_EQ(s.height(), 2);
    EXPECT_EQ(s.at(0, 0), ToPixel(RGB(0, 0, 0)));
    EXPECT_EQ(s.at(1, 0), ToPixel(RGB(255, 255, 255)));
    EXPECT_EQ(s.at(2, 0), kKeyPixel);
    EXPECT_EQ(s.at(0, 1), ToPixel(RGB(255, 0, 0)));
    EXPECT_EQ(s.at(1, 1), ToPixel(RGB(0, 128, 0)));
    EXPECT_EQ(s.at(2, 1), ToPixel(RGB(0, 0, 255)));
}

TEST(PixelArt, ClassicPaletteIsTheSixteenColours) {
    std::vector<COLORREF> colours;
    // Colours are counted once however many entries share them, so the palette may be longer than
    // sixteen.
    for (const PaletteEntry& e : ClassicPalette())
        if (std::find(colours.begin(), colours.end(), e.color) == colours.end())
            colours.push_back(e.color);
    EXPECT_EQ(colours.size(), 16u);
}

TEST(PixelArt, RefusesRaggedRowsAndUnknownCharacters) {
    // The second row is one character short, so the picture has no single width.
    constexpr std::string_view ragged[] = {"kkk", "kk"};
    // The palette has no entry for "q", which must be refused rather than drawn in some default
    // colour.
    constexpr std::string_view unknown[] = {"kqk"};
    EXPECT_THROW(DecodePixelArt(ragged, ClassicPalette()), std::logic_error);
    EXPECT_THROW(DecodePixelArt(unknown, ClassicPalette()), std::logic_error);
}

}  // namespace
