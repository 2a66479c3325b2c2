// Properties the reference vectors cannot show: clipping never moves a pixel (a shape drawn on a
// small surface equals the same window of a large one), and shapes from far away are cheap and
// land where the unclipped shape would.
#include <gtest/gtest.h>

#include <random>

#include "platform/gdi/CDC.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

enum class Shape { Line, Ellipse, Rect };

struct Drawing {
    Shape shape;
    int width;  // pen width; 0 for the null pen
    bool brush;
    int a, b, c, d;
};

void Draw(CDC& dc, const Drawing& s, int ox, int oy) {
    CPen pen(PS_SOLID, s.width, RGB(200, 10, 10));
    CBrush brush(RGB(10, 120, 10));
    CPen* oldPen = dc.SelectObject(s.width == 0 ? CPen::NullPen() : &pen);
    CBrush* oldBrush = dc.SelectObject(s.brush ? &brush : CBrush::NullBrush());
    switch (s.shape) {
        case Shape::Line:
            dc.MoveTo(s.a - ox, s.b - oy);
            dc.LineTo(s.c - ox, s.d - oy);
            break;
        case Shape::Ellipse:
            dc.Ellipse(s.a - ox, s.b - oy, s.c - ox, s.d - oy);
            break;
        case Shape::Rect:
            dc.Rectangle(s.a - ox, s.b - oy, s.c - ox, s.d - oy);
            break;
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

}  // namespace

TEST(RasterPropertyTest, ClippingNeverChangesWhichPixelsAreSet) {
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int widths[] = {0, 1, 1, 2, 3, 4, 5, 7, 10};
    for (int round = 0; round < 400; ++round) {
        const Drawing s{Shape(pick(0, 2)), widths[pick(0, 8)], pick(0, 1) == 1, pick(10, 90),
                        pick(10, 90),      pick(10, 90),       pick(10, 90)};
        Canvas big(100, 100);
        Draw(big.dc, s, 0, 0);
        // Windows of the big surface that cut the shape on every side in turn.
        const int ox = pick(0, 80), oy = pick(0, 80), w = pick(1, 20), h = pick(1, 20);
        Canvas small(w, h);
        Draw(small.dc, s, ox, oy);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Pixel want = big.surface().contains(ox + x, oy + y)
                                       ? big.surface().at(ox + x, oy + y)
                                       : 0xFFFFFFFFu;
                ASSERT_EQ(small.surface().at(x, y), want)
                    << "round " << round << " shape " << int(s.shape) << " pen " << s.width
                    << " at " << x << "," << y;
            }
    }
}

TEST(RasterPropertyTest, AnEllipseInOneColourIsItsFillThenItsOutline) {
    // Drawn in two colours, fill and outline are told apart; in one colour (a one-pixel pen of
    // the brush's colour, or no pen) they must cover the same pixels, whatever the size and
    // however clipped.
    const COLORREF ink = RGB(200, 10, 10), paper = RGB(10, 120, 10);
    for (int d = 3; d <= 20; ++d)
        for (const bool nullPen : {false, true})
            for (const int at : {-d / 2, 0, 3, 12 - d / 2}) {
                Canvas two(14, 14), one(14, 14);
                CPen outline(PS_SOLID, 0, ink);
                CBrush fill(paper), same(ink);
                two.dc.SelectObject(&outline);
                two.dc.SelectObject(&fill);
                two.dc.Ellipse(at, at + 1, at + d, at + 1 + d);
                one.dc.SelectObject(nullPen ? CPen::NullPen() : &outline);
                one.dc.SelectObject(nullPen ? &fill : &same);
                one.dc.Ellipse(at, at + 1, at + d, at + 1 + d);
                for (int y = 0; y < 14; ++y)
                    for (int x = 0; x < 14; ++x) {
                        const bool set = two.dc.GetPixel(x, y) != RGB(255, 255, 255);
                        const COLORREF want = set ? (nullPen ? paper : ink) : RGB(255, 255, 255);
                        ASSERT_EQ(one.dc.GetPixel(x, y), want)
                            << "d " << d << " at " << at << " null pen " << nullPen << " pixel "
                            << x << "," << y;
                    }
            }
}

TEST(RasterPropertyTest, AThinLineFromFarAwayKeepsItsTieRuleAtTheSurface) {
    // From (-1e9, 0) to (1e9, 3), octant 1: pixel i sits at row round(3i / 2e9), halves toward
    // the start. Column 0 is i = 1e9, an exact half (1.5), so row 1; column 1 is just past it.
    Canvas c(16, 4);
    c.dc.MoveTo(-1000000000, 0);
    EXPECT_TRUE(c.dc.LineTo(1000000000, 3));
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 4; ++y) {
            const bool ink = y == (x == 0 ? 1 : 2);
            EXPECT_EQ(c.dc.GetPixel(x, y), ink ? RGB(0, 0, 0) : RGB(255, 255, 255))
                << x << "," << y;
        }
    // Walked back it is in octant 5, which rounds halves away from its start: the tie takes
    // the upper pixel either way, so the surface is the same.
    Canvas back(16, 4);
    back.dc.MoveTo(1000000000, 3);
    back.dc.LineTo(-1000000000, 0);
    EXPECT_EQ(PixelsOf(back.surface()), PixelsOf(c.surface()));
}

TEST(RasterPropertyTest, HugeShapesFinishAndFarOnesLeaveTheSurfaceAlone) {
    Canvas c(64, 48);
    CPen wide(PS_SOLID, 9, RGB(0, 0, 255));
    c.dc.SelectObject(&wide);
    c.dc.MoveTo(-2147483647 - 1, 24);
    EXPECT_TRUE(c.dc.LineTo(2147483647, 24));
    for (int x = 0; x < 64; ++x) EXPECT_EQ(c.dc.GetPixel(x, 24), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(5, 20), RGB(0, 0, 255));  // rows 24 - 9 / 2 .. 24 - 9 / 2 + 8
    EXPECT_EQ(c.dc.GetPixel(5, 19), RGB(255, 255, 255));
    EXPECT_EQ(c.dc.GetPixel(5, 28), RGB(0, 0, 255));
    EXPECT_EQ(c.dc.GetPixel(5, 29), RGB(255, 255, 255));

    Canvas d(64, 48);
    const std::vector<Pixel> white = PixelsOf(d.surface());
    d.dc.Rectangle(-2000000000, -2000000000, -1999999000, -1999999000);
    d.dc.Ellipse(1000000000, 1000000000, 1000000100, 1000000100);
    CPen pen(PS_SOLID, 5, RGB(0, 0, 0));
    d.dc.SelectObject(&pen);
    d.dc.MoveTo(-1000000000, -1000000000);
    d.dc.LineTo(-1000000000, 1000000000);
    EXPECT_EQ(PixelsOf(d.surface()), white);

    // A box far larger than any GDI coordinate space is refused rather than walked.
    EXPECT_FALSE(d.dc.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000));
    EXPECT_EQ(PixelsOf(d.surface()), white);
    // A large box that covers the surface is drawn: its middle is inside the fill.
    CBrush brush(RGB(1, 2, 3));
    d.dc.SelectObject(&brush);
    EXPECT_TRUE(d.dc.Ellipse(-200000, -200000, 200064, 200048));
    EXPECT_EQ(d.dc.GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(d.dc.GetPixel(63, 47), RGB(1, 2, 3));
}
