// The page overview in a running note window, through the host's own keys, wheel and stylus:
// Ctrl+G shows it in the page area and Escape or Ctrl+G goes back to the page; a tap or Return
// opens a page as a page command does; no stroke lands on a page while it is shown; the page being
// written shows with its unsaved ink; scrolling reads only the pages that come into view.
#include <algorithm>
#include <string>

#include "app/COverview.h"
#include "canvas/InkReduction.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"
#include "tests/gdi/GdiTestSupport.h"
#include "tests/store/TestBook.h"

namespace {

// What the overview draws now, on a surface of the page's size.
Surface OverviewDrawing(CNoteDlg& dlg) {
    Surface out(dlg.GetCanvas()->GetWidth(), dlg.GetCanvas()->GetHeight());
    CDC dc(out);
    dlg.GetOverview()->Draw(&dc);
    return out;
}

// Page i: a one-pixel row of ink in its own colour at row 10 + 2i.
COLORREF PageColor(int x, int y, int i) {
    return y == 10 + 2 * i && x < 200 ? Marker(i) : kKeyColor;
}

class OverviewWindowTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoteWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
    }
    // Pages 1 .. count stored at the window's page size, the window to open at page `recent`.
    void StorePages(int count, int recent) {
        for (int i = 0; i < count; ++i) {
            const Bytes bytes =
                MakePageFile(268, 240, [i](int x, int y) { return PageColor(x, y, i); });
            WriteHostFile(PageFile(i), std::string(bytes.begin(), bytes.end()));
        }
        const Bytes index = LongBytes(count);
        WriteHostFile(HostSaveFolder() / "note.info", std::string(index.begin(), index.end()));
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"recentpg", recent));
    }
    std::filesystem::path PageFile(int index) const {
        return HostSaveFolder() / ("notefile" + std::to_string(index) + ".dat");
    }
    static void CtrlG(CNoteDlg& dlg) {
        ASSERT_TRUE(uitest::PressKey(dlg, 'G', MK_CONTROL));
        uitest::ProcessEvents();
    }
    static void Key(CNoteDlg& dlg, UINT vk) {
        ASSERT_TRUE(uitest::PressKey(dlg, vk));
        uitest::ProcessEvents();
    }
    static void Stroke(CNoteDlg& dlg, CPoint from, CPoint to) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, from));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move,
                                         {(from.x + to.x) / 2, (from.y + to.y) / 2}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, to));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, to));
        uitest::ProcessEvents();
    }
    static void ChooseTool(CNoteDlg& dlg, int item) {
        ASSERT_TRUE(uitest::ChooseCommandBarComboItem(dlg, item));
        uitest::ProcessEvents();
    }
    // The overview is on the screen, and the host shows the screen.
    static void ExpectOverviewShown(CNoteDlg& dlg) {
        ASSERT_NE(dlg.GetOverview(), nullptr);
        EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), OverviewDrawing(dlg)));
        EXPECT_TRUE(SamePixels(uitest::ReadPresented(dlg), uitest::RenderWholeWindow(dlg)));
    }
};

}  // namespace

TEST_F(OverviewWindowTest, CtrlGShowsItAndEscapeOrCtrlGGoesBackToThePageShownBefore) {
    ASSERT_NO_FATAL_FAILURE(StorePages(12, 5));
    const std::string fifth = ReadHostFile(PageFile(4));
    const struct {
        const char* name;
        UINT vk;
        UINT modifiers;
    } closers[] = {{"Escape", VK_ESCAPE, 0}, {"Ctrl+G", 'G', MK_CONTROL}};
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::ProcessEvents();
        ASSERT_EQ(dlg.GetBook()->GetCurrent(), 4);
        const Surface page = uitest::ReadScreen(dlg);
        for (const auto& closer : closers) {
            SCOPED_TRACE(closer.name);
            ASSERT_NO_FATAL_FAILURE(CtrlG(dlg));
            ASSERT_NO_FATAL_FAILURE(ExpectOverviewShown(dlg));
            EXPECT_FALSE(SamePixels(uitest::ReadScreen(dlg), page));
            EXPECT_EQ(dlg.GetOverview()->GetMark(), 4);
            EXPECT_EQ(dlg.GetOverview()->GetTopRow(), 0);
            // The mark moves, but closing opens nothing.
            ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_DOWN));
            ASSERT_TRUE(uitest::PressKey(dlg, closer.vk, closer.modifiers));
            uitest::ProcessEvents();
            EXPECT_EQ(dlg.GetOverview(), nullptr);
            EXPECT_EQ(dlg.GetBook()->GetCurrent(), 4);
            EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), Composed(dlg)));
            EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), page));
        }
        // The arrows are the page's again.
        ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_RIGHT));
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 5);
    });
    EXPECT_EQ(ReadHostFile(PageFile(4)), fifth);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OverviewWindowTest, ATapOrReturnOpensThePageWithItsNumber) {
    ASSERT_NO_FATAL_FAILURE(StorePages(12, 1));
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::ProcessEvents();
        // A tap on the middle cell of the bottom row: page 8.
        ASSERT_NO_FATAL_FAILURE(CtrlG(dlg));
        ASSERT_NO_FATAL_FAILURE(Stroke(dlg, {120, 200}, {121, 201}));
        EXPECT_EQ(dlg.GetOverview(), nullptr);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 7);
        // The page with its number in the corner, as after a page command.
        const Surface screen = uitest::ReadScreen(dlg);
        EXPECT_EQ(screen.at(0, 0), ToPixel(RGB(0, 0, 0)));
        EXPECT_EQ(screen.at(2, 2), ToPixel(RGB(255, 255, 255)));
        EXPECT_EQ(screen.at(100, 24), ToPixel(Marker(7)));
        EXPECT_EQ(uitest::TimerInterval(dlg, 1), 2000);

        // The mark moved right and down, then Return: page 8 + 1 + 3.
        ASSERT_NO_FATAL_FAILURE(CtrlG(dlg));
        EXPECT_EQ(dlg.GetOverview()->GetMark(), 7);
        ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_RIGHT));
        ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_DOWN));
        ASSERT_NO_FATAL_FAILURE(ExpectOverviewShown(dlg));
        EXPECT_EQ(dlg.GetOverview()->CellRect(11), (CRect{160, 178, 240, 267}));
        ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_RETURN));
        EXPECT_EQ(dlg.GetOverview(), nullptr);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 11);
        EXPECT_EQ(uitest::ReadScreen(dlg).at(100, 32), ToPixel(Marker(11)));
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OverviewWindowTest, NoStrokeLandsOnThePageWhileItIsShown) {
    ASSERT_NO_FATAL_FAILURE(StorePages(12, 1));
    const std::string first = ReadHostFile(PageFile(0));
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::ProcessEvents();
        const Surface ink = *dlg.GetCanvas()->GetInkDC()->GetSurface();
        ASSERT_NO_FATAL_FAILURE(CtrlG(dlg));
        // Pen (item 1) and eraser (item 2), and a tablet pen's eraser end, across three cells.
        for (const int tool : {1, 2}) {
            ASSERT_NO_FATAL_FAILURE(ChooseTool(dlg, tool));
            ASSERT_NO_FATAL_FAILURE(Stroke(dlg, {10, 10}, {230, 150}));
        }
        ASSERT_TRUE(uitest::InjectTablet(dlg, uitest::Stylus::Down, {10, 100}, true));
        ASSERT_TRUE(uitest::InjectTablet(dlg, uitest::Stylus::Move, {200, 110}, true));
        ASSERT_TRUE(uitest::InjectTablet(dlg, uitest::Stylus::Up, {200, 110}, true));
        uitest::ProcessEvents();
        ASSERT_NO_FATAL_FAILURE(ExpectOverviewShown(dlg));
        EXPECT_EQ(dlg.GetOverview()->GetTopRow(), 0);
        EXPECT_TRUE(SamePixels(*dlg.GetCanvas()->GetInkDC()->GetSurface(), ink));
        EXPECT_FALSE(dlg.GetCanvas()->IsModified());

        // The hand drags the rows instead: up the page by a cell's height and more, a row on.
        ASSERT_NO_FATAL_FAILURE(ChooseTool(dlg, 0));
        ASSERT_NO_FATAL_FAILURE(Stroke(dlg, {100, 200}, {100, 100}));
        EXPECT_EQ(dlg.GetOverview()->GetTopRow(), 1);
        ASSERT_NO_FATAL_FAILURE(ExpectOverviewShown(dlg));
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 0);
        EXPECT_TRUE(SamePixels(*dlg.GetCanvas()->GetInkDC()->GetSurface(), ink));

        // Back on the page, the pen writes again.
        ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_ESCAPE));
        ASSERT_NO_FATAL_FAILURE(ChooseTool(dlg, 1));
        ASSERT_NO_FATAL_FAILURE(Stroke(dlg, {10, 100}, {50, 100}));
        EXPECT_TRUE(dlg.GetCanvas()->IsModified());
    });
    EXPECT_NE(ReadHostFile(PageFile(0)), first);  // saved at the end, with the last stroke
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OverviewWindowTest, ThePageBeingWrittenShowsWithItsUnsavedInk) {
    ASSERT_NO_FATAL_FAILURE(StorePages(4, 2));
    const std::string second = ReadHostFile(PageFile(1));
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::ProcessEvents();
        ASSERT_NO_FATAL_FAILURE(ChooseTool(dlg, 1));
        ASSERT_NO_FATAL_FAILURE(Stroke(dlg, {30, 150}, {200, 150}));
        ASSERT_TRUE(dlg.GetCanvas()->IsModified());
        const Surface reduced = ReduceInk(*dlg.GetCanvas()->GetInkDC()->GetSurface());
        ASSERT_NO_FATAL_FAILURE(CtrlG(dlg));
        ASSERT_NO_FATAL_FAILURE(ExpectOverviewShown(dlg));
        const CRect cell = dlg.GetOverview()->CellRect(1);
        ASSERT_EQ(cell, (CRect{80, 0, 160, 89}));
        const Surface screen = uitest::ReadScreen(dlg);
        // The stroke's row of the picture, inside the frame and clear of the corners.
        for (int x = 20; x < 60; ++x)
            EXPECT_EQ(screen.at(cell.left + x, 50), reduced.at(x, 50)) << x;
        EXPECT_NE(reduced.at(30, 50), kKeyPixel);
        // Nothing was saved for it.
        EXPECT_EQ(ReadHostFile(PageFile(1)), second);
        EXPECT_TRUE(dlg.GetCanvas()->IsModified());
        // Undo leaves the ink alone while the overview is shown.
        const Surface ink = *dlg.GetCanvas()->GetInkDC()->GetSurface();
        ASSERT_TRUE(uitest::PressKey(dlg, 'Z', MK_CONTROL));
        uitest::ProcessEvents();
        ASSERT_NO_FATAL_FAILURE(ExpectOverviewShown(dlg));
        EXPECT_TRUE(SamePixels(*dlg.GetCanvas()->GetInkDC()->GetSurface(), ink));
        ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_ESCAPE));
        EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), Composed(dlg)));
        EXPECT_NE(uitest::ReadScreen(dlg).at(100, 150),
                  dlg.GetPaper()->GetBitmap()->surface()->at(100, 150));
        // Back on the page it takes the stroke away.
        ASSERT_TRUE(uitest::PressKey(dlg, 'Z', MK_CONTROL));
        uitest::ProcessEvents();
        EXPECT_EQ(uitest::ReadScreen(dlg).at(100, 150),
                  dlg.GetPaper()->GetBitmap()->surface()->at(100, 150));
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OverviewWindowTest, ScrollingReadsOnlyThePagesThatComeIntoView) {
    ASSERT_NO_FATAL_FAILURE(StorePages(30, 2));
    // A damaged page on the way: a plain cell, and no message.
    std::filesystem::resize_file(PageFile(13), 100);
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::ProcessEvents();
        ASSERT_NO_FATAL_FAILURE(CtrlG(dlg));
        COverview& overview = *dlg.GetOverview();
        const COverviewPictures& pictures = overview.GetPictures();
        EXPECT_EQ(pictures.GetReads(), 8);

        const struct {
            const char* what;
            std::function<bool()> act;
            int top;
            long long reads;
        } steps[] = {
            {"a notch towards the user", [&] { return uitest::InjectWheel(dlg, -WHEEL_DELTA); }, 1,
             11},
            {"a touchpad's half notch", [&] { return uitest::InjectWheel(dlg, -WHEEL_DELTA / 2); },
             1, 11},
            {"and the other half", [&] { return uitest::InjectWheel(dlg, -WHEEL_DELTA / 2); }, 2,
             14},
            {"a notch away", [&] { return uitest::InjectWheel(dlg, WHEEL_DELTA); }, 1, 14},
            // The mark, left behind on the first row, comes back into view a row down.
            {"Down", [&] { return uitest::PressKey(dlg, VK_DOWN); }, 1, 14},
            {"Page Down", [&] { return uitest::PressKey(dlg, VK_NEXT); }, 4, 20},
            {"Page Up", [&] { return uitest::PressKey(dlg, VK_PRIOR); }, 1, 20},
            {"End", [&] { return uitest::PressKey(dlg, VK_END); }, 7, 29},
            // Three screens are kept: the first row's pages went, and pages 1 and 3 are read
            // again (page 2, the current one, comes from the canvas).
            {"Home", [&] { return uitest::PressKey(dlg, VK_HOME); }, 0, 31},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            ASSERT_TRUE(step.act());
            uitest::ProcessEvents();
            EXPECT_EQ(overview.GetTopRow(), step.top);
            EXPECT_EQ(pictures.GetReads(), step.reads);
            EXPECT_LE(pictures.GetKept(), COverviewPictures::kCapacity);
            ASSERT_NO_FATAL_FAILURE(ExpectOverviewShown(dlg));
        }
        EXPECT_EQ(overview.GetMark(), 0);
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OverviewWindowTest, APageCommandClosesItAndTheNumbersTimerLeavesItAlone) {
    ASSERT_NO_FATAL_FAILURE(StorePages(6, 1));
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::ProcessEvents();
        ASSERT_NO_FATAL_FAILURE(Key(dlg, VK_RIGHT));  // the number shows, its timer runs
        ASSERT_NO_FATAL_FAILURE(CtrlG(dlg));
        const Surface shown = uitest::ReadScreen(dlg);
        ASSERT_TRUE(uitest::FireTimer(dlg, 1));
        uitest::ProcessEvents();
        EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), shown));
        ASSERT_NE(dlg.GetOverview(), nullptr);

        // A paint draws the overview again, not the page.
        dlg.Invalidate();
        uitest::ProcessEvents();
        EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), shown));

        // The next-page button (the fourth of the tool bar) turns the page and shows it.
        ASSERT_TRUE(uitest::PressToolBarButton(dlg, 3));
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.GetOverview(), nullptr);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 2);
        EXPECT_EQ(uitest::ReadScreen(dlg).at(100, 14), ToPixel(Marker(2)));
    });
    EXPECT_TRUE(m_boxes.empty());
}
