// The page overview on its own, over a stored book: the grid of one-third pictures on the page's
// paper (cells compared with the reduced pages pixel for pixel), the numbers in the corner with
// the least ink, the mark's frame, the cell of a page that cannot be shown, and how the mark, the
// rows and the hand's drag move.
#include "app/COverview.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/InkReduction.h"
#include "platform/files/Folder.h"
#include "platform/ui/UiTest.h"
#include "tests/store/TestBook.h"
#include "tests/support/TempDevice.h"

namespace {

constexpr int W = 240;
constexpr int H = 268;
constexpr int kCellW = 80;
constexpr int kCellH = 89;

// The page number's box is never larger than this, in any corner.
constexpr int kMostBoxW = 30;
constexpr int kMostBoxH = 16;

// Page i: a one-pixel line across the page at its own row, and ink in three corners of the page,
// leaving corner i % 4 (top-left, top-right, bottom-left, bottom-right) bare.
Surface PageInk(int i) {
    Surface ink(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool left = x < 60, top = y < 60, right = x >= W - 60, bottom = y >= H - 60;
            const int corner = top && left       ? 0
                               : top && right    ? 1
                               : bottom && left  ? 2
                               : bottom && right ? 3
                                                 : -1;
            const bool ink1 = y == 70 + 9 * i || (corner >= 0 && corner != i % 4);
            ink.row(y)[x] = ink1 ? ToPixel(Marker(i)) : kKeyPixel;
        }
    return ink;
}

Bytes FileOf(const Surface& ink) {
    return MakePageFile(ink.height(), ink.width(),
                        [&](int x, int y) { return ToColorRef(ink.at(x, y)); });
}

// The rectangle a corner's box may take in a cell.
CRect CornerArea(const CRect& cell, int corner) {
    const int left = corner % 2 == 0 ? cell.left : cell.right - kMostBoxW;
    const int top = corner < 2 ? cell.top : cell.bottom - kMostBoxH;
    return {left, top, left + kMostBoxW, top + kMostBoxH};
}

bool Inside(const CRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool OnFrame(const CRect& cell, int x, int y) {
    return x < cell.left + 2 || x >= cell.right - 2 || y < cell.top + 2 || y >= cell.bottom - 2;
}

class OverviewTest : public TempDeviceTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        uitest::EnsureApplication();
        ASSERT_TRUE(Folder::Create(kFolder));
        // Paper from a patterned screen, so that a cell shows the paper of its own place.
        Surface screen(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                screen.row(y)[x] = ToPixel(RGB(BYTE(x), BYTE(y), BYTE(x ^ y)));
        CDC screenDC(screen);
        paper = std::make_unique<CPaper>(W, H);
        paper->CapturePaper(&screenDC, 2, 40);
    }

    // Pages 0 .. count - 1 stored (PageInk, or a cut file for a damaged one), opened at `at`.
    // Tiny pages (one pixel each) do for what never draws.
    static constexpr bool kTinyPages = true;
    void OpenBook(int count, int at, const std::set<int>& damaged = {}, bool tiny = false) {
        for (int i = 0; i < count; ++i) {
            Bytes file = tiny ? MarkedPage(i, 1, 1) : FileOf(PageInk(i));
            if (damaged.count(i)) file.resize(file.size() / 2);
            WriteDeviceFile(PagePath(i), file);
        }
        WriteDeviceFile(IndexPath(), LongBytes(count));
        book = std::make_unique<CNoteBook>(W, H, prompt);
        book->SetPaper(paper->GetBitmap());
        book->SetFolder(kFolder);
        book->NewPage()->SetModified(false);
        ASSERT_TRUE(book->LoadIndex());
        ASSERT_EQ(book->GetCount(), count);
        ASSERT_NE(book->GoToPage(at), nullptr);
        prompt.boxes.clear();
    }

    Surface Drawn(COverview& overview) {
        Surface screen(W, H);
        CDC dc(screen);
        overview.Draw(&dc);
        return screen;
    }

    // The cell of a page as it must show: the paper of that place with the reduced page keyed over
    // it, the number's box alone in the corner with the least ink, the frame when it is marked.
    void ExpectCell(const Surface& screen, const CRect& cell, int page, bool marked) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const Surface reduced = ReduceInk(PageInk(page));
        const Surface& paperPixels = *paper->GetBitmap()->surface();
        const CRect box = CornerArea(cell, page % 4);
        std::vector<std::pair<int, int>> wrong;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x) {
                if (marked && OnFrame(cell, x, y)) {
                    if (screen.at(x, y) != ToPixel(RGB(0, 0, 0))) wrong.emplace_back(x, y);
                    continue;
                }
                if (Inside(box, x, y)) continue;
                const Pixel ink = reduced.at(x - cell.left, y - cell.top);
                const Pixel expected = ink == kKeyPixel ? paperPixels.at(x, y) : ink;
                if (screen.at(x, y) != expected) wrong.emplace_back(x, y);
            }
        EXPECT_TRUE(wrong.empty())
            << wrong.size() << " pixels, first at " << wrong[0].first << ", " << wrong[0].second;
        // The box's outline at the very corner of the cell.
        const int cornerX = page % 2 == 0 ? cell.left : cell.right - 1;
        const int cornerY = page % 4 < 2 ? cell.top : cell.bottom - 1;
        EXPECT_EQ(screen.at(cornerX, cornerY), ToPixel(RGB(0, 0, 0)));
        // Something of the number inside its box: a white fill with black type.
        std::set<Pixel> inBox;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) inBox.insert(screen.at(x, y));
        EXPECT_TRUE(inBox.count(ToPixel(RGB(255, 255, 255))));
    }

    RecordingPrompt prompt;
    std::unique_ptr<CPaper> paper;
    std::unique_ptr<CNoteBook> book;
};

TEST_F(OverviewTest, TheGridShowsEachPageReducedOnItsPaperWithNumberAndMark) {
    ASSERT_NO_FATAL_FAILURE(OpenBook(12, 4));
    COverview overview(*book, *paper, W, H);
    ASSERT_EQ(overview.GetCellWidth(), kCellW);
    ASSERT_EQ(overview.GetCellHeight(), kCellH);
    EXPECT_EQ(overview.GetMark(), 4);
    EXPECT_EQ(overview.GetTopRow(), 0);

    const Surface first = Drawn(overview);
    for (int page = 0; page < 9; ++page) {
        const CRect cell = overview.CellRect(page);
        EXPECT_EQ(cell, (CRect{80 * (page % 3), 89 * (page / 3), 80 * (page % 3) + 80,
                               89 * (page / 3) + 89}));
        ASSERT_NO_FATAL_FAILURE(ExpectCell(first, cell, page, page == 4));
    }
    // Below the last row of cells: the paper.
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(first.at(x, 267), paper->GetBitmap()->surface()->at(x, 267)) << x;
    // The current page is the canvas's; only the other eight were read.
    EXPECT_EQ(overview.GetPictures().GetReads(), 8);

    // A row on: the row that came into view is the only one read.
    ASSERT_TRUE(overview.Scroll(1));
    const Surface second = Drawn(overview);
    EXPECT_EQ(overview.GetPictures().GetReads(), 11);
    for (int page = 3; page < 12; ++page)
        ASSERT_NO_FATAL_FAILURE(ExpectCell(second, overview.CellRect(page), page, page == 4));
    EXPECT_TRUE(prompt.boxes.empty());
}

TEST_F(OverviewTest, APageThatCannotBeShownIsAPlainNumberedCellWithACross) {
    ASSERT_NO_FATAL_FAILURE(OpenBook(6, 0, {4}));
    COverview overview(*book, *paper, W, H);
    const Surface screen = Drawn(overview);
    const CRect cell = overview.CellRect(4);
    const Surface& paperPixels = *paper->GetBitmap()->surface();
    const CRect box = CornerArea(cell, 0);
    std::set<Pixel> seen;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) {
            if (Inside(box, x, y)) continue;
            const Pixel p = screen.at(x, y);
            if (p != paperPixels.at(x, y)) seen.insert(p);
        }
    // Paper and the grey cross, no ink of any page.
    EXPECT_EQ(seen, (std::set<Pixel>{ToPixel(RGB(128, 128, 128))}));
    // The cross runs from corner to corner of the cell, a little inside it.
    EXPECT_EQ(screen.at(cell.right - 7, cell.bottom - 7), ToPixel(RGB(128, 128, 128)));
    EXPECT_EQ(screen.at(cell.right - 7, cell.top + 6), ToPixel(RGB(128, 128, 128)));
    EXPECT_EQ(screen.at(cell.left, cell.top), ToPixel(RGB(0, 0, 0)));
    // Its neighbours are their own pages.
    ASSERT_NO_FATAL_FAILURE(ExpectCell(screen, overview.CellRect(3), 3, false));
    ASSERT_NO_FATAL_FAILURE(ExpectCell(screen, overview.CellRect(5), 5, false));
}

struct MoveCase {
    const char* name;
    int count;
    int at;
    const char* keys;  // arrows L R U D, Home H, End E, wheel down w and up W, Page Down n, Up p
    int mark;
    int top;
    bool lastChanged;  // what the last key reported
};

class OverviewMoves : public OverviewTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(OverviewMoves, MarkAndRowsEndWhereTheyShould) {
    const MoveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenBook(c.count, c.at, {}, kTinyPages));
    COverview overview(*book, *paper, W, H);
    bool changed = false;
    for (const char* k = c.keys; *k; ++k) {
        switch (*k) {
            case 'L':
                changed = overview.MoveMark(-1, 0);
                break;
            case 'R':
                changed = overview.MoveMark(1, 0);
                break;
            case 'U':
                changed = overview.MoveMark(0, -1);
                break;
            case 'D':
                changed = overview.MoveMark(0, 1);
                break;
            case 'H':
                changed = overview.SetMark(0);
                break;
            case 'E':
                changed = overview.SetMark(c.count - 1);
                break;
            case 'w':
                changed = overview.Scroll(1);
                break;
            case 'W':
                changed = overview.Scroll(-1);
                break;
            case 'n':
                changed = overview.ScrollScreens(1);
                break;
            case 'p':
                changed = overview.ScrollScreens(-1);
                break;
            default:
                FAIL() << "no key " << *k;
        }
    }
    EXPECT_EQ(overview.GetMark(), c.mark);
    EXPECT_EQ(overview.GetTopRow(), c.top);
    if (*c.keys) {
        EXPECT_EQ(changed, c.lastChanged);
    }
}

const MoveCase kMoves[] = {
    {"OpensWithTheCurrentPageInTheMiddleRow", 30, 13, "", 13, 3, false},
    {"OpensAtTheTopForTheFirstRow", 30, 1, "", 1, 0, false},
    {"OpensWithTheLastRowsFilledAtTheEnd", 12, 11, "", 11, 1, false},
    {"DownTwiceScrollsOneRow", 12, 0, "DDD", 9, 1, true},
    {"DownWithNoRowBelowStays", 12, 10, "D", 10, 1, false},
    {"DownIntoAShortLastRowGoesToTheLastPage", 10, 8, "D", 9, 1, true},
    {"UpFromTheFirstRowStays", 12, 2, "U", 2, 0, false},
    {"LeftOfTheFirstPageStays", 12, 0, "L", 0, 0, false},
    {"RightOfTheLastPageStays", 12, 11, "R", 11, 1, false},
    {"LeftAtARowsStartGoesToTheRowBefore", 12, 3, "L", 2, 0, true},
    {"UpBringsTheMarkedRowBack", 12, 9, "UUU", 0, 0, true},
    {"EndAndHome", 30, 13, "E", 29, 7, true},
    {"HomeAfterEnd", 30, 13, "EH", 0, 0, true},
    {"TheWheelMovesTheRowsAlone", 30, 13, "www", 13, 6, true},
    {"TheWheelStopsAtTheLastRows", 30, 13, "wwwwwwwww", 13, 7, false},
    {"TheWheelStopsAtTheFirstRow", 30, 4, "WW", 4, 0, false},
    {"AnArrowAfterTheWheelBringsTheMarkBack", 30, 4, "wwwwwR", 5, 1, true},
    {"PageDownMovesViewAndMark", 30, 4, "n", 13, 3, true},
    {"PageDownNearTheEnd", 12, 1, "n", 10, 1, true},
    {"PageDownAtTheEndStays", 12, 11, "n", 11, 1, false},
    {"PageUpComesBack", 30, 4, "np", 4, 0, true},
    {"OnePageGoesNowhere", 1, 0, "LRUDnpwWHE", 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Keys, OverviewMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverviewTest, TheHandScrollsByWholeRowsAndATapNamesItsPage) {
    ASSERT_NO_FATAL_FAILURE(OpenBook(10, 0, {}, kTinyPages));
    COverview overview(*book, *paper, W, H);

    // Up the page by less than a cell: nothing; by a cell: a row on; back down past the start: the
    // first row again, never above it.
    overview.BeginDrag({100, 200});
    EXPECT_FALSE(overview.DragTo({100, 112}));
    EXPECT_TRUE(overview.DragTo({100, 111}));
    EXPECT_EQ(overview.GetTopRow(), 1);
    EXPECT_FALSE(overview.DragTo({100, 0}));
    EXPECT_TRUE(overview.DragTo({100, 267}));
    EXPECT_EQ(overview.GetTopRow(), 0);
    // A drag that scrolled opens nothing, even where it ends on the cell it began on.
    EXPECT_EQ(overview.EndDrag({100, 200}), -1);
    EXPECT_EQ(overview.GetMark(), 0);

    const struct {
        CPoint down, up;
        int page;
    } taps[] = {
        {{85, 95}, {88, 100}, 4},      // a cell of the middle row
        {{0, 0}, {79, 88}, 0},         // the corners of one cell
        {{239, 266}, {239, 266}, 8},   // the last pixel of the grid
        {{85, 95}, {79, 95}, -1},      // up on the next cell
        {{100, 267}, {100, 267}, -1},  // the row below the grid
    };
    for (const auto& tap : taps) {
        overview.BeginDrag(tap.down);
        EXPECT_EQ(overview.EndDrag(tap.up), tap.page) << tap.down.x << ", " << tap.down.y;
    }
    EXPECT_EQ(overview.PageAt({-1, 10}), -1);

    // A tap on a cell past the last page is no page.
    ASSERT_TRUE(overview.Scroll(1));
    overview.BeginDrag({200, 200});
    EXPECT_EQ(overview.EndDrag({200, 200}), -1);
    overview.BeginDrag({10, 200});
    EXPECT_EQ(overview.EndDrag({10, 200}), 9);
}

}  // namespace
