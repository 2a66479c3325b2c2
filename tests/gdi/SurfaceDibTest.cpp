// Surfaces and 24-bit pictures: their start, their sizes and the row order of the copies between
// them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/gdi/Dib24.h"
#include "platform/gdi/Surface.h"
#include "tests/gdi/GdiTestSupport.h"

TEST(SurfaceTest, StartsWhiteAndCountsANegativeSizeAsZero) {
    const Surface s(5, 3);
    for (Pixel p : PixelsOf(s)) EXPECT_EQ(p, 0xFFFFFFFFu);
    EXPECT_EQ(s.bytesPerRow(), 20u);
    const Surface empty(-4, 7);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 7);
}

TEST(Dib24Test, HeaderDescribesABottomUpPicture) {
    const Dib24 dib(240, 268);
    const BITMAPINFOHEADER& h = dib.header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 240);
    EXPECT_EQ(h.biHeight, 268);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, BI_RGB);
    EXPECT_EQ(h.biSizeImage, 240u * 268u * 3u);
    EXPECT_EQ(h.biXPelsPerMeter, 3780);
    EXPECT_EQ(dib.size(), 240u * 268u * 3u);
    for (std::size_t i = 0; i < dib.size(); ++i) ASSERT_EQ(dib.bits()[i], 0);
}

TEST(Dib24Test, RefusesSizesBelowOneAndPicturesBeyondFourGigabytes) {
    EXPECT_THROW(Dib24(0, 5), std::length_error);
    EXPECT_THROW(Dib24(5, -1), std::length_error);
    EXPECT_THROW(Dib24(70000, 70000), std::length_error);
}

TEST(Dib24Test, CopyFromSurfaceStoresTheTopRowLastInBlueGreenRedOrder) {
    Surface s(2, 3);
    s.row(0)[0] = ToPixel(RGB(1, 2, 3));
    s.row(2)[1] = ToPixel(RGB(7, 8, 9));
    Dib24 dib(2, 3);
    dib.CopyFromSurface(0, 0, 2, 3, s, 0, 0);
    const BYTE* top = dib.storedRow(2);
    EXPECT_EQ(top[0], 3);
    EXPECT_EQ(top[1], 2);
    EXPECT_EQ(top[2], 1);
    const BYTE* bottom = dib.storedRow(0);
    EXPECT_EQ(bottom[3], 9);
    EXPECT_EQ(bottom[4], 8);
    EXPECT_EQ(bottom[5], 7);
    EXPECT_EQ(bottom[0], 255);  // white
}

TEST(Dib24Test, RoundTripKeepsEveryColourIncludingTheKey) {
    // Rows are converted four pixels at a time, then the rest: every width up to two groups and
    // a remainder, for both a zeroed picture and one left unset.
    for (int width = 1; width <= 11; ++width) {
        Surface src(width, 5);
        FillDistinct(src, Pixel(width) << 20);
        src.row(1)[width / 2] = kKeyPixel;
        Dib24 dib = width % 2 ? Dib24(width, 5) : Dib24::ForOverwrite(width, 5);
        dib.CopyFromSurface(0, 0, width, 5, src, 0, 0);
        Surface back(width, 5);
        dib.CopyToSurface(back, 0, 0, width, 5, 0, 0);
        EXPECT_EQ(PixelsOf(back), PixelsOf(src)) << "width " << width;
    }
}

// A block copied between a 6 x 4 surface and a 6 x 4 picture, with top-down coordinates on both,
// clipped to both: only pixels whose source and target lie inside move.
struct BlockCase {
    int dx, dy, cx, cy, x, y;
};

class Dib24BlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Dib24BlockTest, CopiesExactlyTheOverlapBothWays) {
    const BlockCase c = GetParam();
    Surface src(6, 4);
    FillDistinct(src);
    // Surface to picture: the picture's top-down pixel (dx + u, dy + v) gets (x + u, y + v).
    Dib24 dib(6, 4);
    dib.CopyFromSurface(c.dx, c.dy, c.cx, c.cy, src, c.x, c.y);
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 6; ++tx) {
            const int u = tx - c.dx, v = ty - c.dy;
            const bool moved =
                u >= 0 && v >= 0 && u < c.cx && v < c.cy && src.contains(c.x + u, c.y + v);
            const BYTE* px = dib.storedRow(3 - ty) + tx * 3;
            const Pixel got = 0xFF000000u | (Pixel(px[2]) << 16) | (Pixel(px[1]) << 8) | px[0];
            EXPECT_EQ(got, moved ? src.at(c.x + u, c.y + v) : 0xFF000000u) << tx << "," << ty;
        }
    // Picture to surface: the same block back onto a white surface.
    Surface dst(6, 4);
    Dib24 whole(6, 4);
    whole.CopyFromSurface(0, 0, 6, 4, src, 0, 0);
    whole.CopyToSurface(dst, c.dx, c.dy, c.cx, c.cy, c.x, c.y);
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 6; ++tx) {
            const int u = tx - c.dx, v = ty - c.dy;
            const bool moved =
                u >= 0 && v >= 0 && u < c.cx && v < c.cy && src.contains(c.x + u, c.y + v);
            EXPECT_EQ(dst.at(tx, ty), moved ? src.at(c.x + u, c.y + v) : 0xFFFFFFFFu)
                << tx << "," << ty;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Dib24BlockTest,
    ::testing::Values(BlockCase{0, 0, 6, 4, 0, 0}, BlockCase{2, 1, 3, 2, 1, 1},
                      BlockCase{-2, -1, 6, 4, 0, 0}, BlockCase{3, 2, 6, 4, 0, 0},
                      BlockCase{0, 0, 6, 4, 4, 3}, BlockCase{1, 1, 2, 2, -1, -1},
                      BlockCase{0, 0, -3, 4, 0, 0}, BlockCase{2147483000, 0, 1000, 4, 0, 0},
                      BlockCase{0, 0, 2147483647, 2147483647, -2147483647, 0}));
