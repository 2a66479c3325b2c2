// Bounds accumulation: what a context reports holds every pixel its drawing calls changed, lies
// inside the surface, and stays close to the shape, since a window presents exactly that block.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "platform/gdi/CDC.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 30;

// The smallest block holding every pixel where the two surfaces differ.
std::optional<CRect> Changed(const Surface& before, const Surface& after) {
    return BoxOf(after, [&](int x, int y) { return before.at(x, y) != after.at(x, y); });
}

bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Show(const CRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

struct Operation {
    const char* name;
    // Draws on dc at a place picked with pick(lo, hi); src and backdrop are contexts of the same
    // size with patterns of their own, src with some key-colour pixels.
    std::function<void(CDC& dc, CDC& src, CDC& backdrop, const std::function<int(int, int)>& pick)>
        draw;
    // How far the reported bounds may lie outside the changed pixels, on any side.
    int slack;
};

void WithPen(CDC& dc, int width, bool brush, const std::function<void()>& draw) {
    CPen pen(PS_SOLID, width, RGB(200, 10, 10));
    CBrush fill(RGB(10, 120, 10));
    CPen* oldPen = dc.SelectObject(width < 0 ? CPen::NullPen() : &pen);
    CBrush* oldBrush = dc.SelectObject(brush ? &fill : CBrush::NullBrush());
    draw();
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

LOGFONT Font(LONG height, LONG weight, BYTE italic) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfFaceName = u"Arial";
    return lf;
}

const Operation kOperations[] = {
    {"pixel",
     [](CDC& dc, CDC&, CDC&, auto pick) {
         dc.SetPixel(pick(-2, kW + 1), pick(-2, kH + 1), RGB(1, 2, 3));
     },
     0},
    {"thin and wide lines",
     [](CDC& dc, CDC&, CDC&, auto pick) {
         const int widths[] = {0, 1, 2, 3, 4, 5, 8, 13};
         WithPen(dc, widths[pick(0, 7)], false, [&] {
             dc.MoveTo(pick(-10, kW + 10), pick(-10, kH + 10));
             dc.LineTo(pick(-10, kW + 10), pick(-10, kH + 10));
         });
     },
     // A line leaves out its end point; a wide pen reaches a pixel or two less than half its
     // width past the path, by its width's parity and the path's slope.
     3},
    {"rectangles",
     [](CDC& dc, CDC&, CDC&, auto pick) {
         const int widths[] = {-1, 1, 2, 3, 5, 9};
         WithPen(dc, widths[pick(0, 5)], pick(0, 1) == 1, [&] {
             dc.Rectangle(pick(-8, kW + 8), pick(-8, kH + 8), pick(-8, kW + 8), pick(-8, kH + 8));
         });
     },
     3},
    {"ellipses",
     [](CDC& dc, CDC&, CDC&, auto pick) {
         const int widths[] = {-1, 1, 2, 3, 5, 9};
         WithPen(dc, widths[pick(0, 5)], pick(0, 1) == 1, [&] {
             dc.Ellipse(pick(-8, kW + 8), pick(-8, kH + 8), pick(-8, kW + 8), pick(-8, kH + 8));
         });
     },
     3},
    {"pattern blocks",
     [](CDC& dc, CDC&, CDC&, auto pick) {
         dc.PatBlt(pick(-8, kW + 8), pick(-8, kH + 8), pick(-20, 20), pick(-20, 20), BLACKNESS);
     },
     0},
    {"copies",
     [](CDC& dc, CDC& src, CDC&, auto pick) {
         dc.BitBlt(pick(-10, kW), pick(-10, kH), pick(0, 25), pick(0, 25), &src, pick(-10, kW),
                   pick(-10, kH), SRCCOPY);
     },
     0},
    {"key colour copies",
     [](CDC& dc, CDC& src, CDC&, auto pick) {
         dc.KeyBlt(pick(-10, kW), pick(-10, kH), pick(0, 25), pick(0, 25), &src, pick(-10, kW),
                   pick(-10, kH));
     },
     // Key pixels of the source leave the target as it was, inside the copied block.
     kW},
    {"layers over their backdrop",
     [](CDC& dc, CDC& src, CDC& backdrop, auto pick) {
         dc.KeyBltOver(pick(-10, kW), pick(-10, kH), pick(0, 25), pick(0, 25), &src, &backdrop);
     },
     0},
    {"text without clipping",
     [](CDC& dc, CDC&, CDC&, auto pick) {
         CFont font(Font(pick(8, 24), pick(0, 1) ? FW_BOLD : FW_NORMAL, BYTE(pick(0, 1))));
         CFont* old = dc.SelectObject(&font);
         dc.SetBkMode(pick(0, 1) ? OPAQUE : TRANSPARENT);
         const int x = pick(-10, kW), y = pick(-10, kH);
         dc.DrawText(std::u16string(u"100Wj").substr(0, std::size_t(pick(1, 5))),
                     CRect{x, y, x + 20, y + 20}, DT_CENTER | DT_TOP | DT_NOCLIP);
         dc.SelectObject(old);
     },
     // The glyphs' own box is taken a pixel wider all round, and a cell's top rows are blank.
     8},
    {"text clipped to its rectangle",
     [](CDC& dc, CDC&, CDC&, auto pick) {
         CFont font(Font(pick(8, 24), FW_NORMAL, 0));
         CFont* old = dc.SelectObject(&font);
         const int x = pick(-10, kW), y = pick(-10, kH);
         dc.DrawText(u"Pen", CRect{x, y, x + pick(0, 30), y + pick(0, 20)},
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
         dc.SelectObject(old);
     },
     8},
};

void PrintTo(const Operation& operation, std::ostream* os) {
    *os << operation.name;
}

class BoundsTest : public ::testing::TestWithParam<Operation> {};

TEST_P(BoundsTest, HoldEveryChangedPixelInsideTheSurfaceAndLittleMore) {
    std::mt19937 rng(11);
    const std::function<int(int, int)> pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    for (int round = 0; round < 300; ++round) {
        Canvas target(kW, kH), source(kW, kH), backdrop(kW, kH);
        FillDistinct(target.surface(), 1);
        FillDistinct(source.surface(), 0x800);
        FillDistinct(backdrop.surface(), 0x400);
        for (int y = 0; y < kH; y += 3) source.surface().row(y)[y % kW] = kKeyPixel;
        const Surface before = target.surface();
        GetParam().draw(target.dc, source.dc, backdrop.dc, pick);

        CRect bounds;
        const UINT result = target.dc.GetBoundsRect(&bounds, DCB_RESET);
        const std::optional<CRect> changed = Changed(before, target.surface());
        const std::string where = std::string(GetParam().name) + ", round " +
                                  std::to_string(round) + ", bounds " + Show(bounds);
        if (!changed) continue;  // a shape off the surface may still report its visible block
        ASSERT_EQ(result, DCB_SET) << where;
        EXPECT_TRUE(Inside(*changed, bounds)) << where << ", changed " << Show(*changed);
        EXPECT_TRUE(Inside(bounds, CRect{0, 0, kW, kH})) << where;
        // A shape cut by the surface's edge may report the visible part of its whole block.
        const bool cut = changed->left == 0 || changed->top == 0 || changed->right == kW ||
                         changed->bottom == kH;
        const int s = GetParam().slack;
        if (!cut) {
            EXPECT_TRUE(Inside(bounds, CRect{changed->left - s, changed->top - s,
                                             changed->right + s, changed->bottom + s}))
                << where << ", changed " << Show(*changed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, BoundsTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name;
                         });

TEST(BoundsAccumulationTest, GrowsUntilResetAndThenStartsAfresh) {
    Canvas c(20, 10);
    CRect bounds{1, 1, 2, 2};
    EXPECT_EQ(c.dc.GetBoundsRect(&bounds, 0), DCB_RESET);
    EXPECT_TRUE(bounds.IsRectEmpty());

    c.dc.SetPixel(3, 4, RGB(0, 0, 0));
    c.dc.PatBlt(10, 1, 2, 2, BLACKNESS);
    EXPECT_EQ(c.dc.GetBoundsRect(&bounds, 0), DCB_SET);
    EXPECT_EQ(bounds, (CRect{3, 1, 12, 5}));
    // Read without a reset, it keeps growing.
    c.dc.SetPixel(19, 9, RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetBoundsRect(&bounds, DCB_RESET), DCB_SET);
    EXPECT_EQ(bounds, (CRect{3, 1, 20, 10}));

    c.dc.SetPixel(30, 30, RGB(0, 0, 0));  // outside: nothing
    EXPECT_EQ(c.dc.GetBoundsRect(&bounds, 0), DCB_RESET);
    c.dc.PatBlt(-5, -5, 7, 8, BLACKNESS);  // cut to the surface
    EXPECT_EQ(c.dc.GetBoundsRect(&bounds, 0), DCB_SET);
    EXPECT_EQ(bounds, (CRect{0, 0, 2, 3}));
    c.dc.DeleteDC();
    EXPECT_EQ(c.dc.GetBoundsRect(&bounds, 0), DCB_RESET);
}

TEST(BoundsAccumulationTest, APenSegmentReportsOnlyItsOwnSmallBlock) {
    // A stylus move presents this block, so it must not grow with the surface.
    Canvas c(240, 268);
    CPen pen(PS_SOLID, 5, RGB(0, 0, 0));
    CPen* old = c.dc.SelectObject(&pen);
    c.dc.MoveTo(100, 100);
    c.dc.LineTo(104, 102);
    c.dc.SelectObject(old);
    CRect bounds;
    c.dc.GetBoundsRect(&bounds, DCB_RESET);
    EXPECT_LE(bounds.Width(), 4 + 5 + 3);
    EXPECT_LE(bounds.Height(), 2 + 5 + 3);
}

}  // namespace
