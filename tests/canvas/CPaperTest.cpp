// The paper: its picture format, the capture from the window, and the tint's exact arithmetic.
#include "canvas/CPaper.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "tests/canvas/Pixels.h"

namespace {

// The same value as note colour 1, written out so that the tint cases do not depend on the table.
constexpr COLORREF kYellow = RGB(254, 222, 88);

// One pixel (stored blue, green, red) tinted with the colour.
COLORREF TintOne(COLORREF old, COLORREF color, int opacity) {
    // TintPaper works in place and takes a length in bytes, here 3 for one pixel. The capture
    // tests also use this function to work out what they expect.
    std::array<BYTE, 3> bgr = {GetBValue(old), GetGValue(old), GetRValue(old)};
    CPaper::TintPaper(bgr.data(), bgr.size(), color, opacity);
    return RGB(bgr[2], bgr[1], bgr[0]);
}

struct TintCase {
    COLORREF old;
    COLORREF color;
    int opacity;
    COLORREF expected;
};
// The stream goes back to decimal before the opacity. In hex a COLORREF reads blue, green, red
// from the left.
void PrintTo(const TintCase& c, std::ostream* os) {
    *os << std::hex << c.old << " toward " << c.color << std::dec << " at " << c.opacity;
}

class TintTest : public ::testing::TestWithParam<TintCase> {};

// Fractions are cut off, not rounded: white toward yellow at 50 gives green (255 + 222) / 2 =
// 238.5, stored as 238, and blue 171.5, stored as 171.
TEST_P(TintTest, GivesTheTruncatedDoubleResult) {
    const TintCase& c = GetParam();
    EXPECT_EQ(TintOne(c.old, c.color, c.opacity), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TintTest,
    ::testing::Values(TintCase{RGB(255, 255, 255), kYellow, 50, RGB(254, 238, 171)},
                      TintCase{RGB(0, 0, 0), kYellow, 50, RGB(127, 111, 44)},
                      TintCase{RGB(3, 3, 3), RGB(3, 3, 3), 1, RGB(2, 2, 2)},
                      // Channels kept apart: each byte is tinted toward its own channel.
                      TintCase{RGB(200, 100, 0), RGB(0, 100, 200), 50, RGB(100, 100, 100)},
                      // Below 1 nothing changes; 100 and above give the flat colour.
                      TintCase{RGB(12, 34, 56), kYellow, 0, RGB(12, 34, 56)},
                      TintCase{RGB(12, 34, 56), kYellow, -20, RGB(12, 34, 56)},
                      TintCase{RGB(12, 34, 56), kYellow, 100, kYellow},
                      TintCase{RGB(12, 34, 56), RGB(10, 81, 161), 250, RGB(10, 81, 161)}));

// Mixing white with white should give 255, but at these opacities the sum in doubles falls just
// short and is cut to 254. A reordered or integer formula could change the set, and with it the
// stored pixels.
TEST(TintPaperTest, WhiteTowardWhiteLosesOneOnlyAtSixOpacities) {
    const std::set<int> drops = {4, 29, 42, 58, 71, 96};
    for (int p = 1; p <= 99; ++p) {
        const BYTE expected = drops.count(p) ? 254 : 255;
        EXPECT_EQ(TintOne(RGB(255, 255, 255), RGB(255, 255, 255), p),
                  RGB(expected, expected, expected))
            << "opacity " << p;
    }
}

TEST(TintPaperTest, TintsEveryPixelOfTheBlock) {
    // 15 pixels of 3 bytes in one run, with no padding between rows.
    std::vector<BYTE> block(5 * 3 * 3, 255);
    CPaper::TintPaper(block.data(), block.size(), kYellow, 50);
    for (std::size_t i = 0; i < block.size(); i += 3) {
        EXPECT_EQ(block[i], 171);
        EXPECT_EQ(block[i + 1], 238);
        EXPECT_EQ(block[i + 2], 254);
    }
}

// The capture tests take their expected colours from NoteColor itself, so a wrong entry would pass
// there; the values are pinned here.
TEST(PaperTest, NoteColourTable) {
    EXPECT_EQ(CPaper::NoteColor(1), RGB(254, 222, 88));
    EXPECT_EQ(CPaper::NoteColor(2), RGB(10, 81, 161));
    EXPECT_EQ(CPaper::NoteColor(3), RGB(255, 127, 0));
    EXPECT_EQ(CPaper::NoteColor(4), RGB(178, 178, 178));
}

// A positive height marks the rows as stored from the bottom up. A row of 8 pixels takes 24 bytes,
// already a multiple of four, so the size has no padding in it.
TEST(PaperTest, PictureIsDescribedAsA24BitBottomUpPage) {
    CPaper paper(8, 6);
    const BITMAPINFOHEADER& h = paper.GetPicture().header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 8);
    EXPECT_EQ(h.biHeight, 6);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, BI_RGB);
    EXPECT_EQ(h.biSizeImage, 8u * 6u * 3u);
    EXPECT_EQ(h.biXPelsPerMeter, 3780);
    EXPECT_EQ(h.biYPelsPerMeter, 3780);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
    EXPECT_EQ(paper.GetPicture().size(), 8u * 6u * 3u);
}

class CaptureTest : public ::testing::Test {
  protected:
    // Stored steps through rows of W * 3 bytes. That fits the DIB rule of four-byte rows only
    // while W * 3 is a multiple of four, as 24 is.
    static constexpr int W = 8;
    static constexpr int H = 6;
    Screen window{W, H};
    CPaper paper{W, H};

    void SetUp() override { FillPattern(window.surface); }

    // The paper's bytes for page pixel (x, y), as a colour.
    COLORREF Stored(int x, int y) {
        // The bottom row comes first, so y is turned round: page pixel (5, 1) starts at byte ((6 -
        // 1 - 1) * 8 + 5) * 3 = 111.
        const BYTE* p = paper.GetBits() + (std::size_t(H - 1 - y) * W + std::size_t(x)) * 3;
        return RGB(p[2], p[1], p[0]);
    }
    // The display-format copy a composition reads must hold the same pixels as the bytes.
    void ExpectBitmapMatchesBytes() {
        const Surface* s = paper.GetBitmap()->surface();
        // This ends only the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) EXPECT_EQ(At(*s, x, y), Stored(x, y)) << x << "," << y;
    }
};

// With no tint the bytes must equal the window exactly, which tests row order and channel order
// apart from the tint arithmetic.
TEST_F(CaptureTest, AtOpacityZeroThePaperIsTheScreenStoredBottomUp) {
    paper.CapturePaper(&window.dc, 1, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) EXPECT_EQ(Stored(x, y), PatternColor(x, y)) << x << "," << y;
    ASSERT_NO_FATAL_FAILURE(ExpectBitmapMatchesBytes());
    EXPECT_EQ(paper.GetNote(), 1);
    EXPECT_EQ(paper.GetOpacity(), 0);
}

TEST_F(CaptureTest, CaptureTintsAndRetintStartsAgainFromTheSnapshot) {
    paper.CapturePaper(&window.dc, 2, 40);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(Stored(x, y), TintOne(PatternColor(x, y), CPaper::NoteColor(2), 40));
    ASSERT_NO_FATAL_FAILURE(ExpectBitmapMatchesBytes());

    // A new colour and then a new opacity: each tint starts from the untinted capture.
    paper.RetintPaper(3, 40);
    paper.RetintPaper(3, 75);
    // The expected colours come from the window's own pattern, so a tint laid over the earlier
    // result at 40 would not match.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(Stored(x, y), TintOne(PatternColor(x, y), CPaper::NoteColor(3), 75));
    ASSERT_NO_FATAL_FAILURE(ExpectBitmapMatchesBytes());
    EXPECT_EQ(paper.GetNote(), 3);
    EXPECT_EQ(paper.GetOpacity(), 75);

    // The capture is kept: opacity 0 gives the screen back, 100 the flat colour.
    paper.RetintPaper(3, 0);
    EXPECT_EQ(Stored(5, 1), PatternColor(5, 1));
    paper.RetintPaper(4, 100);
    EXPECT_EQ(Stored(5, 1), CPaper::NoteColor(4));
    ASSERT_NO_FATAL_FAILURE(ExpectBitmapMatchesBytes());
}

}  // namespace
