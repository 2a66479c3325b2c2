// Block copies between contexts: clipping to both surfaces, copies within one surface, the
// key-colour copy's exact compare, and a layer copied over its background.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/CDC.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

// What a one-to-one copy must leave in dst: every pixel whose source lies inside src is
// replaced (unless keyed out), the rest keep their value. Source and target are read from
// snapshots, which is what "as if through a temporary" means.
std::vector<Pixel> Expected(const std::vector<Pixel>& dstBefore, int dw, int dh,
                            const std::vector<Pixel>& src, int sw, int sh, int x, int y, int w,
                            int h, int sx, int sy, bool keyed) {
    std::vector<Pixel> out = dstBefore;
    for (int ty = 0; ty < dh; ++ty)
        for (int tx = 0; tx < dw; ++tx) {
            const long long u = (long long)tx - x, v = (long long)ty - y;
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            const long long fx = sx + u, fy = sy + v;
            if (fx < 0 || fy < 0 || fx >= sw || fy >= sh) continue;
            const Pixel p = src[std::size_t(fy * sw + fx)];
            if (keyed && p == kKeyPixel) continue;
            out[std::size_t(ty * dw + tx)] = p;
        }
    return out;
}

struct Shift {
    int x, y, w, h, sx, sy;
};

const Shift kShifts[] = {
    {1, 0, 10, 8, 0, 0},   {0, 0, 10, 8, 1, 0},   {0, 1, 10, 8, 0, 0}, {0, 0, 10, 8, 0, 1},
    {2, 3, 8, 5, 0, 0},    {0, 0, 8, 5, 2, 3},    {3, 0, 7, 8, 0, 2},  {0, 2, 7, 6, 3, 0},
    {-3, -2, 10, 8, 0, 0}, {4, 4, 10, 8, -2, -1}, {0, 0, 10, 8, 0, 0}, {5, 1, 4, 4, 6, 2},
};

}  // namespace

class BitBltShiftTest : public ::testing::TestWithParam<Shift> {};

TEST_P(BitBltShiftTest, WithinOneSurfaceBehavesAsThroughATemporary) {
    const Shift c = GetParam();
    Canvas canvas(10, 8);
    FillDistinct(canvas.surface());
    const std::vector<Pixel> before = PixelsOf(canvas.surface());
    ASSERT_TRUE(canvas.dc.BitBlt(c.x, c.y, c.w, c.h, &canvas.dc, c.sx, c.sy, SRCCOPY));
    EXPECT_EQ(PixelsOf(canvas.surface()),
              Expected(before, 10, 8, before, 10, 8, c.x, c.y, c.w, c.h, c.sx, c.sy, false));
}

TEST_P(BitBltShiftTest, KeyBltWithinOneSurfaceLeavesKeyedPixels) {
    const Shift c = GetParam();
    Canvas canvas(10, 8);
    FillDistinct(canvas.surface());
    for (int y = 0; y < 8; ++y) canvas.surface().row(y)[(y * 3) % 10] = kKeyPixel;
    const std::vector<Pixel> before = PixelsOf(canvas.surface());
    ASSERT_TRUE(canvas.dc.KeyBlt(c.x, c.y, c.w, c.h, &canvas.dc, c.sx, c.sy));
    EXPECT_EQ(PixelsOf(canvas.surface()),
              Expected(before, 10, 8, before, 10, 8, c.x, c.y, c.w, c.h, c.sx, c.sy, true));
}

INSTANTIATE_TEST_SUITE_P(Shifts, BitBltShiftTest, ::testing::ValuesIn(kShifts));

// Copies between two surfaces of different sizes, with either rectangle partly or wholly
// outside its surface, and positions far away.
class BitBltClipTest : public ::testing::TestWithParam<Shift> {};

TEST_P(BitBltClipTest, CopiesOnlyPixelsInsideBothSurfaces) {
    const Shift c = GetParam();
    Canvas src(7, 5), dst(6, 9);
    FillDistinct(src.surface(), 0x100);
    FillDistinct(dst.surface(), 0x80000);
    const std::vector<Pixel> before = PixelsOf(dst.surface());
    const std::vector<Pixel> from = PixelsOf(src.surface());
    ASSERT_TRUE(dst.dc.BitBlt(c.x, c.y, c.w, c.h, &src.dc, c.sx, c.sy, SRCCOPY));
    EXPECT_EQ(PixelsOf(dst.surface()),
              Expected(before, 6, 9, from, 7, 5, c.x, c.y, c.w, c.h, c.sx, c.sy, false));
}

INSTANTIATE_TEST_SUITE_P(
    Clips, BitBltClipTest,
    ::testing::Values(Shift{0, 0, 7, 5, 0, 0}, Shift{-2, 3, 7, 5, 0, 0}, Shift{2, -1, 7, 5, 3, 2},
                      Shift{0, 0, 4, 4, -2, -3}, Shift{4, 7, 9, 9, 5, 3}, Shift{6, 0, 3, 3, 0, 0},
                      Shift{0, 0, 3, 3, 7, 0}, Shift{0, 0, -3, 3, 0, 0}, Shift{0, 0, 3, 0, 0, 0},
                      Shift{2147483600, 0, 100, 3, 0, 0},
                      Shift{-2147483647, -2147483647, 2147483647, 2147483647, 0, 0},
                      Shift{1, 1, 2147483647, 2147483647, -2147483647, 0}));

TEST(KeyBltTest, LeavesOutOnlyExactMagentaAndCopiesItsNeighboursUnchanged) {
    const COLORREF colors[] = {kKeyColor,        RGB(254, 0, 255),   RGB(255, 1, 255),
                               RGB(255, 0, 254), RGB(255, 255, 255), RGB(0, 0, 0),
                               RGB(255, 0, 0),   RGB(0, 0, 255)};
    Canvas src(8, 1), dst(8, 1);
    for (int x = 0; x < 8; ++x) src.dc.SetPixel(x, 0, colors[x]);
    dst.dc.PatBlt(0, 0, 8, 1, PATCOPY);  // white brush
    dst.dc.SetPixel(0, 0, RGB(10, 20, 30));
    ASSERT_TRUE(dst.dc.KeyBlt(0, 0, 8, 1, &src.dc, 0, 0));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(10, 20, 30));
    for (int x = 1; x < 8; ++x) EXPECT_EQ(dst.dc.GetPixel(x, 0), colors[x]) << x;
}

TEST(KeyBltTest, AllKeySourceLeavesTargetAndWhiteSourceWhitensIt) {
    Canvas key(24, 20), white(24, 20), target(24, 20);
    CBrush magenta(kKeyColor);
    key.dc.SelectObject(&magenta);
    key.dc.PatBlt(0, 0, 24, 20, PATCOPY);
    FillDistinct(target.surface());
    const std::vector<Pixel> before = PixelsOf(target.surface());
    target.dc.KeyBlt(0, 0, 24, 20, &key.dc, 0, 0);
    EXPECT_EQ(PixelsOf(target.surface()), before);
    target.dc.KeyBlt(3, 2, 10, 5, &white.dc, 3, 2);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= 3 && x < 13 && y >= 2 && y < 7;
            EXPECT_EQ(target.surface().at(x, y),
                      inside ? 0xFFFFFFFFu : before[std::size_t(y * 24 + x)]);
        }
}

// A layer over its background in one call: the pixels of the background's copy followed by the
// layer's key-colour copy, whether the three cover the block alike (one pass) or not.
struct OverCase {
    int srcW, srcH, backW, backH;
    int x, y, w, h;
};

class KeyBltOverTest : public ::testing::TestWithParam<OverCase> {};

TEST_P(KeyBltOverTest, EqualsTheBackdropCopiedThenTheLayerKeyed) {
    const OverCase c = GetParam();
    Canvas dst(10, 8), src(c.srcW, c.srcH), back(c.backW, c.backH);
    FillDistinct(dst.surface(), 0x80000);
    FillDistinct(src.surface(), 0x100);
    FillDistinct(back.surface(), 0x40000);
    for (int y = 0; y < c.srcH; ++y)
        for (int x = y % 3; x < c.srcW; x += 3) src.surface().row(y)[x] = kKeyPixel;
    std::vector<Pixel> want = Expected(PixelsOf(dst.surface()), 10, 8, PixelsOf(back.surface()),
                                       c.backW, c.backH, c.x, c.y, c.w, c.h, c.x, c.y, false);
    want = Expected(want, 10, 8, PixelsOf(src.surface()), c.srcW, c.srcH, c.x, c.y, c.w, c.h, c.x,
                    c.y, true);
    ASSERT_TRUE(dst.dc.KeyBltOver(c.x, c.y, c.w, c.h, &src.dc, &back.dc));
    EXPECT_EQ(PixelsOf(dst.surface()), want);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, KeyBltOverTest,
    ::testing::Values(OverCase{10, 8, 10, 8, 0, 0, 10, 8}, OverCase{10, 8, 10, 8, 2, 3, 5, 4},
                      OverCase{10, 8, 10, 8, -3, -2, 10, 8}, OverCase{10, 8, 10, 8, 4, 4, 20, 20},
                      OverCase{10, 8, 10, 8, 0, 0, -3, 4}, OverCase{7, 5, 10, 8, 0, 0, 10, 8},
                      OverCase{10, 8, 6, 9, 1, 1, 9, 7}, OverCase{3, 3, 3, 3, 5, 5, 4, 4},
                      OverCase{10, 8, 10, 8, 2147483600, 0, 100, 3}));

TEST(KeyBltOverTest, ABackdropThatIsTheTargetLeavesTheKeyCopyAlone) {
    Canvas dst(10, 8), src(10, 8);
    FillDistinct(dst.surface(), 0x80000);
    FillDistinct(src.surface(), 0x100);
    for (int x = 0; x < 10; x += 2) src.surface().row(3)[x] = kKeyPixel;
    const std::vector<Pixel> want = Expected(
        PixelsOf(dst.surface()), 10, 8, PixelsOf(src.surface()), 10, 8, 1, 2, 7, 5, 1, 2, true);
    ASSERT_TRUE(dst.dc.KeyBltOver(1, 2, 7, 5, &src.dc, &dst.dc));
    EXPECT_EQ(PixelsOf(dst.surface()), want);
}

TEST(BitBltTest, RefusesMissingSourcesAndOtherOperations) {
    Canvas a(4, 4), b(4, 4);
    CDC empty;
    EXPECT_FALSE(a.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(a.dc.BitBlt(0, 0, 4, 4, &empty, 0, 0, SRCCOPY));
    EXPECT_FALSE(empty.BitBlt(0, 0, 4, 4, &a.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(a.dc.BitBlt(0, 0, 4, 4, &b.dc, 0, 0, PATCOPY));
    EXPECT_FALSE(a.dc.KeyBlt(0, 0, 4, 4, &empty, 0, 0));
    FillDistinct(a.surface());
    const std::vector<Pixel> before = PixelsOf(a.surface());
    EXPECT_FALSE(a.dc.KeyBltOver(0, 0, 4, 4, &b.dc, &empty));
    EXPECT_FALSE(a.dc.KeyBltOver(0, 0, 4, 4, nullptr, &b.dc));
    EXPECT_EQ(PixelsOf(a.surface()), before);
}
