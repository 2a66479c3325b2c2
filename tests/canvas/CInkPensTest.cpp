// The strokes: dots of every size, pen and eraser segments, the hand, the rectangle the eraser
// shows, and the choice of size and ink.
#include "canvas/CInkPens.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/canvas/Page.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The colour of ink 1, which SetUp chooses, so the pixel helpers below look for it when a test
// names no colour.
constexpr COLORREF kRed = RGB(255, 0, 0);

// A 48 x 40 page, shown once so that the view layer and the screen hold the composed page.
class StrokeTest : public ::testing::Test {
  protected:
    Page page{48, 40};
    CInkPens pens;
    // Points into page, so page has to be declared first: members are initialised in the order of
    // their declaration.
    CDC* screen = &page.screen.dc;

    // Show composes paper and ink before any stroke is drawn. The flag is cleared last, so that a
    // later IsModified() can be put down to the stroke under test.
    void SetUp() override {
        pens.ChooseInk(1);
        page.canvas->Show(screen);
        page.canvas->SetModified(false);
    }
    void Size(int size) { pens.ChooseSize(size); }
    // Ink, OnScreen and InView read the surfaces afresh at each call, so a test can compare the
    // three places before and after a step. They give the coordinates holding exactly the colour
    // asked for.
    Pixels Ink(COLORREF c = kRed) { return PixelsOf(page.Ink(), c); }
    Pixels OnScreen(COLORREF c = kRed) { return PixelsOf(page.screen.surface, c); }
    Pixels InView(COLORREF c = kRed) { return PixelsOf(page.View(), c); }
};

// The pixels are page coordinates rather than offsets, so a case holds only for a dot drawn at
// (10, 10).
struct DotCase {
    int size;
    Pixels pixels;  // around (10, 10)
};
// GoogleTest finds this by the argument's type when it reports a failing case, so it must stay in
// the same namespace as DotCase.
void PrintTo(const DotCase& c, std::ostream* os) {
    *os << "size " << c.size;
}

class DotTest : public StrokeTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(DotTest, DrawDotStampsTheSizeIntoBothLayersAndTheScreen) {
    Size(GetParam().size);
    pens.DrawDot(page.canvas.get(), 10, 10, screen);
    EXPECT_EQ(Ink(), GetParam().pixels);
    EXPECT_EQ(InView(), GetParam().pixels);
    EXPECT_EQ(OnScreen(), GetParam().pixels);
    EXPECT_TRUE(page.canvas->IsModified());
}

// The end dot is given no screen context. It reaches the ink and the view at once, but the window
// shows it only after the next Show.
TEST_P(DotTest, DrawEndDotStampsTheCanvasOnly) {
    Size(GetParam().size);
    // A copy taken before the dot; without it the comparison below would set the screen against
    // itself.
    const Surface before = page.screen.surface;
    pens.DrawEndDot(page.canvas.get(), 10, 10);
    EXPECT_EQ(Ink(), GetParam().pixels);
    EXPECT_EQ(InView(), GetParam().pixels);
    EXPECT_TRUE(Differences(before, page.screen.surface).empty());
}

// An even dot has no centre pixel: size 2 covers 9 and 10 both ways, with (10, 10) at its lower
// right. Sizes 3 and 4 are boxes without their corners, of 5 and 21 pixels.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DotTest,
    ::testing::Values(DotCase{1, {{10, 10}}}, DotCase{2, {{9, 9}, {10, 9}, {9, 10}, {10, 10}}},
                      // Box (9, 9, 12, 12): the thin pen's outline and the one filled pixel.
                      DotCase{3, {{10, 9}, {9, 10}, {10, 10}, {11, 10}, {10, 11}}},
                      // Box (8, 8, 13, 13).
                      DotCase{4, [] {
                                  // Box leaves out its right and bottom edges, so this is x 8 to
                                  // 12 in rows 9 to 11, 15 pixels. The loop adds three in row 8
                                  // and three in row 12.
                                  Pixels p = Box(8, 9, 13, 12, 48, 40);
                                  for (int x = 9; x <= 11; ++x) {
                                      p.insert({x, 8});
                                      p.insert({x, 12});
                                  }
                                  return p;
                              }()}));

// GDI wants a pen or brush out of every context before it is deleted, and a change of size remakes
// the wide pens. All four sizes are tried, with each kind of stroke in turn.
TEST_F(StrokeTest, DotsPutThePensAndBrushesBack) {
    for (int size = 1; size <= 4; ++size) {
        Size(size);
        CDC* ink = page.canvas->GetInkDC();
        CDC* view = page.canvas->GetViewDC();
        // Captures by reference and asks the contexts at each call, so the same lambda serves
        // before and after the strokes.
        const auto state = [&] {
            return std::tuple{ink->GetCurrentPen(),    ink->GetCurrentBrush(),
                              view->GetCurrentPen(),   view->GetCurrentBrush(),
                              screen->GetCurrentPen(), screen->GetCurrentBrush()};
        };
        const auto before = state();
        pens.DrawDot(page.canvas.get(), 20, 20, screen);
        pens.DrawEndDot(page.canvas.get(), 20, 20);
        pens.PenSegment(page.canvas.get(), 20, 20, 30, 25, screen);
        pens.EraseSquare(page.canvas.get(), 20, 20, true, screen);
        pens.EraserSegment(page.canvas.get(), 20, 20, 30, 25, screen);
        EXPECT_EQ(state(), before) << "size " << size;
    }
}

// A one-pixel GDI line leaves out its last point: from x 10 to x 20 it paints 10 to 19. The end
// dot supplies pixel 20, without which every stroke would be one pixel short.
TEST_F(StrokeTest, SizeOneStrokeLeavesTheSegmentEndToTheEndDot) {
    pens.DrawDot(page.canvas.get(), 10, 10, screen);
    pens.PenSegment(page.canvas.get(), 10, 10, 20, 10, screen);
    const Pixels segment = Box(10, 10, 20, 11, 48, 40);
    EXPECT_EQ(Ink(), segment);
    EXPECT_EQ(OnScreen(), segment);

    pens.DrawEndDot(page.canvas.get(), 20, 10);
    EXPECT_EQ(Ink(), Box(10, 10, 21, 11, 48, 40));
    // The end pixel is in the ink by now but not in the window; Show below brings it there.
    EXPECT_EQ(OnScreen(), segment);
    page.canvas->Show(screen);
    EXPECT_EQ(OnScreen(), Box(10, 10, 21, 11, 48, 40));
}

TEST_F(StrokeTest, WidePenSegmentGoesIntoBothLayersAndOntoTheScreen) {
    Size(4);
    pens.PenSegment(page.canvas.get(), 20, 20, 30, 30, screen);
    // The five-pixel round-ended line from (20, 20) to (30, 30); the end dot lies inside it.
    const std::pair<int, int> rows[] = {{19, 21}, {18, 22}, {18, 23}, {18, 24}, {18, 25},
                                        {19, 26}, {20, 27}, {21, 28}, {22, 29}, {23, 30},
                                        {24, 31}, {25, 32}, {26, 32}, {27, 32}, {29, 31}};
    Pixels expected;
    // Row i lies at y = 18 + i, and both numbers of a pair belong to the row, unlike the edges of
    // Box: the first gives x 19 to 21 at y 18, the last x 29 to 31 at y 32.
    for (int i = 0; i < 15; ++i)
        for (int x = rows[i].first; x <= rows[i].second; ++x) expected.insert({x, 18 + i});
    EXPECT_EQ(Ink(), expected);
    EXPECT_EQ(InView(), expected);
    EXPECT_EQ(OnScreen(), expected);
    EXPECT_TRUE(page.canvas->IsModified());
}

// The eraser's square runs from 5 left of and above the point to 4 right of and below it. At (0,
// 0) the page cuts it to 0 to 4 both ways, 25 pixels.
TEST_F(StrokeTest, EraserDownAtTheCornerShowsItsSquare) {
    Fill(page.Ink(), [](int, int) { return kRed; });
    page.canvas->Show(screen);
    // With the screen overwritten after Show, any pixel that no longer holds the sentinel was put
    // there by the eraser call.
    Fill(page.screen.surface, [](int, int) { return kSentinel; });

    pens.EraseSquare(page.canvas.get(), 0, 0, true, screen);
    const Pixels square = Box(0, 0, 5, 5, 48, 40);
    // Erasing means writing the key colour into the ink, which lets the paper show through.
    EXPECT_EQ(PixelsOf(page.Ink(), kKeyColor), square);
    for (auto [x, y] : square) EXPECT_EQ(page.screen.surface.at(x, y), page.Paper().at(x, y));
    // Nothing else reaches the screen, and outside the square the view still holds the ink.
    Pixels rest = Box(0, 0, 48, 40, 48, 40);
    for (auto p : square) rest.erase(p);
    EXPECT_EQ(PixelsOf(page.screen.surface, kSentinel), rest);
    EXPECT_EQ(InView(), rest);
}

// The rectangle shown is larger than the area erased, so the ink left inside it must be shown
// again as well. With a margin of 10 the width is 20 + 2 * 10 = 40 and the height 5 + 2 * 10 = 25.
TEST_F(StrokeTest, EraserMoveErasesAndShowsTheSegmentsRectangle) {
    Fill(page.Ink(), [](int, int) { return kRed; });
    page.canvas->Show(screen);
    Fill(page.screen.surface, [](int, int) { return kSentinel; });

    pens.EraserSegment(page.canvas.get(), 10, 10, 30, 15, screen);
    // Left 0, top 0, width 40, height 25 reaches the screen, nothing else.
    EXPECT_EQ(PixelsOf(page.screen.surface, kSentinel), [] {
        Pixels outside = Box(0, 0, 48, 40, 48, 40);
        for (auto p : Box(0, 0, 40, 25, 48, 40)) outside.erase(p);
        return outside;
    }());
    // ExpectComposed uses ASSERT, which only leaves the helper itself; the wrapper makes its
    // failure end this test too.
    ASSERT_NO_FATAL_FAILURE(page.ExpectComposed(page.View()));
    for (auto [x, y] : Box(0, 0, 40, 25, 48, 40))
        EXPECT_EQ(page.screen.surface.at(x, y), page.Composed(x, y));
    // Erased: the ten-pixel line with its round ends and the 10 x 10 square at the end.
    const Pixels erased = PixelsOf(page.Ink(), kKeyColor);
    for (auto p : Box(25, 10, 35, 20, 48, 40)) EXPECT_EQ(erased.count(p), 1u);
    // The line's half width is 5, so the round start reaches x = 5. At x = 20 the middle of the
    // line is at y 12.5, and (20, 8) still lies within the upper half.
    for (auto p : {std::pair{5, 10}, std::pair{10, 10}, std::pair{20, 12}, std::pair{20, 8}})
        EXPECT_EQ(erased.count(p), 1u) << p.first << "," << p.second;
    // The first pixels past the erased area: one left of the round start, one right of the end
    // square, which stops at x 34.
    EXPECT_EQ(erased.count({4, 10}), 0u);
    EXPECT_EQ(erased.count({35, 15}), 0u);
    EXPECT_TRUE(page.canvas->IsModified());
}

TEST(SegmentRectTest, IsTheBoundingBoxGrownByTheMargin) {
    struct Case {
        int x0, y0, x1, y1, margin, left, top, width, height;
    };
    // The ends may come in either order and the result is not cut to the page: from (5, 40) to (5,
    // 2) with margin 10, top is 2 - 10 = -8 and height 38 + 20 = 58.
    for (const Case& c :
         {Case{10, 10, 30, 15, 10, 0, 0, 40, 25}, Case{30, 15, 10, 10, 10, 0, 0, 40, 25},
          Case{5, 40, 5, 2, 10, -5, -8, 20, 58}, Case{7, 7, 7, 7, 10, -3, -3, 20, 20},
          Case{-4, 3, 6, -1, 2, -6, -3, 14, 8}}) {
        int left = 0, top = 0, width = 0, height = 0;
        CInkPens::SegmentRect(c.x0, c.y0, c.x1, c.y1, c.margin, &left, &top, &width, &height);
        EXPECT_EQ(std::tuple(left, top, width, height),
                  std::tuple(c.left, c.top, c.width, c.height))
            << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

// Moving the hand by (1, 1) shifts the ink by as much, and ink pushed off one edge comes back at
// the opposite one: (47, 39) on a 48 x 40 page lands on (0, 0). The paper stays where it is.
TEST_F(StrokeTest, HandSegmentShiftsTheInkAndShowsThePage) {
    pens.DrawEndDot(page.canvas.get(), 47, 39);
    page.canvas->SetModified(false);
    Fill(page.screen.surface, [](int, int) { return kSentinel; });

    pens.HandSegment(page.canvas.get(), 5, 5, 6, 6, screen);
    EXPECT_EQ(Ink(), (Pixels{{0, 0}}));
    EXPECT_EQ(OnScreen(), (Pixels{{0, 0}}));
    ASSERT_NO_FATAL_FAILURE(page.ExpectComposed(page.screen.surface));
    EXPECT_TRUE(page.canvas->IsModified());
}

// White must not be taken for an empty pixel: only the key colour lets the paper through.
TEST_F(StrokeTest, WhiteInkIsInkOverThePaper) {
    pens.ChooseInk(9);
    EXPECT_EQ(pens.GetInkColor(), kWhite);
    Size(2);
    pens.DrawEndDot(page.canvas.get(), 10, 10);
    page.canvas->Show(screen);
    EXPECT_EQ(OnScreen(kWhite), (Pixels{{9, 9}, {10, 9}, {9, 10}, {10, 10}}));
}

TEST(InkTableTest, EveryInkDrawsInItsColour) {
    const COLORREF table[] = {RGB(255, 0, 0), RGB(255, 127, 0),   RGB(254, 222, 88),
                              RGB(0, 0, 255), RGB(1, 145, 147),   RGB(171, 218, 78),
                              RGB(0, 0, 0),   RGB(178, 178, 178), RGB(255, 255, 255)};
    for (int ink = 1; ink <= 9; ++ink) {
        Page page(24, 20);
        CInkPens pens;
        pens.ChooseSize(3);
        pens.ChooseInk(ink);
        EXPECT_EQ(CInkPens::InkColor(ink), table[ink - 1]);
        EXPECT_EQ(pens.GetInk(), ink);
        // Size 3 brings the wide pen, the thin pen and the brush into play in one call, so one
        // left in another colour would show.
        pens.PenSegment(page.canvas.get(), 5, 5, 15, 5, &page.screen.dc);
        // Line, end dot (thin pen outline and brush fill) all in the ink's colour.
        const Pixels drawn = Differences(page.Ink(), [] {
            // An ink layer nobody has drawn on. The differences from it are the drawn pixels of
            // whatever colour, and all must have the ink's colour.
            Surface key(24, 20);
            Fill(key, [](int, int) { return kKeyColor; });
            return key;
        }());
        EXPECT_EQ(PixelsOf(page.Ink(), table[ink - 1]), drawn) << "ink " << ink;
        // Without these points an empty drawing would pass, since both sets would be empty.
        EXPECT_TRUE(drawn.count({16, 5}) && drawn.count({5, 4}) && drawn.count({15, 6}));
    }
}

// The wide pen's width, read from a horizontal segment: the rows it covers in column 15.
int DrawnWidth(CInkPens& pens) {
    Page page(32, 24);
    // Replaces whatever ink the caller had chosen, because the count below looks for red. Column
    // 15 is midway along the segment, clear of the round ends.
    pens.ChooseInk(1);
    pens.PenSegment(page.canvas.get(), 10, 10, 20, 10, &page.screen.dc);
    int rows = 0;
    for (int y = 0; y < 24; ++y) rows += page.Ink().at(15, y) == ToPixel(kRed);
    return rows;
}

// The number passed in, the size it is held as and the pixels drawn. Size 4 draws five pixels
// wide, so size and width are not interchangeable.
struct SizeCase {
    int stored;
    int size;
    int width;
};

// Numbers outside 1 to 4 go to the nearer end: -1 becomes 1 and 90 becomes 4. DrawnWidth chooses
// an ink first, so the width is read after an ink choice has followed the size.
TEST(SizeChoiceTest, AtSetUp) {
    for (const SizeCase& c :
         {SizeCase{-1, 1, 1}, SizeCase{0, 1, 1}, SizeCase{1, 1, 1}, SizeCase{2, 2, 2},
          SizeCase{3, 3, 3}, SizeCase{4, 4, 5}, SizeCase{5, 4, 5}, SizeCase{90, 4, 5}}) {
        CInkPens pens;
        pens.ChooseSizeLeavingHairlinePens(c.stored);
        EXPECT_EQ(pens.GetSize(), c.size) << "stored " << c.stored;
        EXPECT_EQ(DrawnWidth(pens), c.width) << "stored " << c.stored;
    }
}

TEST(SizeChoiceTest, AfterToolsRemakesTheWidePens) {
    // One object serves all the cases, and each width differs from the one before, so a pen kept
    // from the previous size would be noticed.
    CInkPens pens;
    for (const SizeCase& c : {SizeCase{4, 4, 5}, SizeCase{-3, 1, 1}, SizeCase{2, 2, 2},
                              SizeCase{7, 4, 5}, SizeCase{1, 1, 1}, SizeCase{3, 3, 3}}) {
        pens.ChooseSize(c.stored);
        EXPECT_EQ(pens.GetSize(), c.size) << "stored " << c.stored;
        EXPECT_EQ(DrawnWidth(pens), c.width) << "stored " << c.stored;
    }
    // A new ink after a width change draws with the new width.
    pens.ChooseInk(4);
    pens.ChooseSize(4);
    EXPECT_EQ(DrawnWidth(pens), 5);
}

}  // namespace
