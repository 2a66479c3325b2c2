// The note window's commands, the page number in its corner, the timer that takes it away, and
// the direction keys, each run through the real event table with its boxes answered.
#include <fstream>
#include <iterator>

#include "platform/ui/CComboBox.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

// Converted once with ToPixel so that they compare directly with the pixels a Surface returns from
// at().
constexpr Pixel kBlack = ToPixel(RGB(0, 0, 0));
constexpr Pixel kWhite = ToPixel(RGB(255, 255, 255));

// Binary mode keeps every byte as stored, so results can be compared byte for byte. A file that
// cannot be opened gives an empty string rather than an error.
std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test stores its settings and files first and then opens the window through RunNoteWindow,
// whose callback does the checking. The static helpers use ASSERT macros, which only leave the
// helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class CommandsTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoteWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"ink", 7));
    }
    static void Tap(CNoteDlg& dlg, int x, int y) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{x, y}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{x, y}));
    }
    // A menu item as the user taps it; its command runs once the loop gets to it.
    static void Menu(CNoteDlg& dlg, UINT command) {
        ASSERT_TRUE(uitest::ChooseMenuItem(dlg, command));
        uitest::ProcessEvents();
    }
    // Reads the ink layer and not the screen, so a page number drawn over the page cannot pass for
    // ink. A pixel still holding kKeyPixel has no ink.
    static bool Inked(CNoteDlg& dlg, int x, int y) {
        return dlg.GetCanvas()->GetInkDC()->GetSurface()->at(x, y) != kKeyPixel;
    }
    // Pages 1..n, page k with one dot at (k - 1, 0); ends on the last page, all saved.
    static void MakePages(CNoteDlg& dlg, int n) {
        // The book starts with one page, so n pages take n - 1 new notes. The dot's x is the
        // page's index, which lets a test tell later which page it is looking at.
        for (int page = 0; page < n; ++page) {
            if (page > 0) uitest::SendCommand(dlg, ID_NEW_NOTE);
            ASSERT_NO_FATAL_FAILURE(Tap(dlg, page, 0));
        }
        // The window is already on the last page. The command is sent for its save, since no page
        // turn has stored that page's dot yet.
        uitest::SendCommand(dlg, ID_LAST_PAGE);
    }
    // The index counts from 0, as the book's GetCurrent does: the first page is notefile0.dat.
    std::filesystem::path PageFile(int index) const {
        return HostSaveFolder() / ("notefile" + std::to_string(index) + ".dat");
    }
    // The box at the corner matches the view layer again: the number is gone.
    static bool BoxShowsPage(CNoteDlg& dlg, const CRect& box) {
        // The number is drawn on the screen only and is absent from the view layer, so one
        // differing pixel means it is still there. The box's right and bottom edges are exclusive:
        // {0, 0, 30, 30} covers x and y from 0 to 29.
        const Surface screen = uitest::ReadScreen(dlg);
        const Surface& view = *dlg.GetCanvas()->GetViewDC()->GetSurface();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (screen.at(x, y) != view.at(x, y)) return false;
        return true;
    }
};

}  // namespace

TEST_F(CommandsTest, NextOnTheLastPageRedrawsAndShowsTheNumberAgain) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::SendCommand(dlg, ID_NEXT_PAGE);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 0);
        // An untouched new page is not written by a page command that has nowhere to go.
        EXPECT_FALSE(std::filesystem::exists(PageFile(0)));
        EXPECT_EQ(uitest::TimerInterval(dlg, 1), 2000);
        const Surface screen = uitest::ReadScreen(dlg);
        // The number's box covers 0 to 29 both ways: two opposite corners of its black outline,
        // the white just inside it, and the first pixel diagonally outside.
        EXPECT_EQ(screen.at(0, 0), kBlack);
        EXPECT_EQ(screen.at(29, 29), kBlack);
        EXPECT_EQ(screen.at(1, 1), kWhite);
        EXPECT_NE(screen.at(30, 30), kBlack);
    });
}

// The book is on its first page already, so nothing turns. The command still has to save the dot
// and load the page again, and the ink seen at the end has been through the file.
TEST_F(CommandsTest, FirstWithChangesSavesAndReloadsThePage) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(Tap(dlg, 20, 30));
        uitest::SendCommand(dlg, ID_FIRST_PAGE);
        ASSERT_TRUE(std::filesystem::exists(PageFile(0)));
        EXPECT_FALSE(dlg.GetCanvas()->IsModified());
        EXPECT_FALSE(dlg.GetCanvas()->IsNew());
        EXPECT_TRUE(Inked(dlg, 20, 30));
    });
}

TEST_F(CommandsTest, ClearAsksThenRevertBringsTheStoredInkBack) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(Tap(dlg, 5, 5));
        uitest::SendCommand(dlg, ID_FIRST_PAGE);  // saved, no longer new

        // Holds for the next box only. The second clear and the revert below get the fixture's
        // usual answer, which lets them go ahead.
        AnswerNext(IDNO);
        ASSERT_NO_FATAL_FAILURE(Menu(dlg, ID_CLEAR_NOTE));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, u"Clear current note?");
        EXPECT_EQ(m_boxes[0].caption, u"Confirm");
        EXPECT_TRUE(Inked(dlg, 5, 5));

        ASSERT_NO_FATAL_FAILURE(Menu(dlg, ID_CLEAR_NOTE));
        EXPECT_FALSE(Inked(dlg, 5, 5));
        EXPECT_TRUE(dlg.GetCanvas()->IsModified());

        ASSERT_NO_FATAL_FAILURE(Menu(dlg, ID_REVERT_NOTE));
        // One box for the refused clear, one for the clear that went through, and the third, at
        // index 2, for the revert.
        ASSERT_EQ(m_boxes.size(), 3u);
        EXPECT_EQ(m_boxes[2].text, u"Undo all document changes?");
        EXPECT_EQ(m_boxes[2].caption, u"Skrivo");
        EXPECT_TRUE(Inked(dlg, 5, 5));
        EXPECT_FALSE(dlg.GetCanvas()->IsModified());
    });
}

// The dots sit at x = 0, 1 and 2. Deleting index 1 must keep the book at index 1, where the page
// with the dot at x = 2 now stands, and the files close up so that notefile2.dat is gone.
TEST_F(CommandsTest, DeleteOnPageTwoOfThreeShowsTheFormerThird) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(MakePages(dlg, 3));
        uitest::SendCommand(dlg, ID_PREV_PAGE);
        ASSERT_NO_FATAL_FAILURE(Menu(dlg, ID_DELETE_NOTE));
        EXPECT_EQ(m_boxes.back().text, u"Delete current note?");
        EXPECT_EQ(dlg.GetBook()->GetCount(), 2);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 1);
        EXPECT_TRUE(Inked(dlg, 2, 0));
        EXPECT_FALSE(Inked(dlg, 1, 0));
        EXPECT_FALSE(std::filesystem::exists(PageFile(2)));
        // The index file is the count alone, four bytes with the lowest first. The length is
        // passed because the literal contains zero bytes, which would otherwise end the string
        // after one character.
        EXPECT_EQ(FileBytes(HostSaveFolder() / "note.info"), std::string("\x02\0\0\0", 4));
    });
}

TEST_F(CommandsTest, MoveNoteRenamesOnlyWhenThePositionChanges) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(MakePages(dlg, 3));
        uitest::SendCommand(dlg, ID_PREV_PAGE);  // index 1
        // Taken after MakePages has saved all three pages, so any later difference comes from the
        // move itself.
        const std::string before[] = {FileBytes(PageFile(0)), FileBytes(PageFile(1)),
                                      FileBytes(PageFile(2))};

        // The handler is set before the menu command, because the dialog runs inside that command
        // and the test gets control back only once it has closed. OK with the choice untouched
        // must change as little as Cancel does.
        uitest::WhenDialogRuns(IDD_REORDER, [](CDialog& d) { uitest::PressButton(d, IDOK); });
        ASSERT_NO_FATAL_FAILURE(Menu(dlg, ID_MOVE_NOTE));
        uitest::WhenDialogRuns(IDD_REORDER, [](CDialog& d) { uitest::PressButton(d, IDCANCEL); });
        ASSERT_NO_FATAL_FAILURE(Menu(dlg, ID_MOVE_NOTE));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(FileBytes(PageFile(i)), before[i]) << i;
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 1);

        uitest::WhenDialogRuns(IDD_REORDER, [](CDialog& d) {
            // Item 0 is the first position. The page at index 1 goes to 0, the former first page
            // shifts to 1, and index 2 lies outside the move and keeps its file. The book follows
            // the moved page, so its dot at x = 1 stays in view.
            uitest::ChooseComboItem(d, IDC_REORDER_PAGE, 0);
            uitest::PressButton(d, IDOK);
        });
        ASSERT_NO_FATAL_FAILURE(Menu(dlg, ID_MOVE_NOTE));
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 0);
        EXPECT_TRUE(Inked(dlg, 1, 0));
        EXPECT_EQ(FileBytes(PageFile(0)), before[1]);
        EXPECT_EQ(FileBytes(PageFile(1)), before[0]);
        EXPECT_EQ(FileBytes(PageFile(2)), before[2]);
    });
}

// With a single page neither command turns anything, but both show the number. One tick has to be
// enough: an interval of 0 afterwards means that no timer is left running.
TEST_F(CommandsTest, TwoPageCommandsMakeOneTimerAndItsTickRemovesTheNumber) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        const CRect box{0, 0, 30, 30};
        uitest::SendCommand(dlg, ID_NEXT_PAGE);
        uitest::SendCommand(dlg, ID_PREV_PAGE);
        EXPECT_EQ(uitest::TimerInterval(dlg, 1), 2000);
        EXPECT_FALSE(BoxShowsPage(dlg, box));
        ASSERT_TRUE(uitest::FireTimer(dlg, 1));
        EXPECT_TRUE(BoxShowsPage(dlg, box));
        EXPECT_EQ(uitest::TimerInterval(dlg, 1), 0);
    });
}

TEST_F(CommandsTest, PageSevenAtTheBottomRight) {
    ASSERT_NO_FATAL_FAILURE(StoreInt(u"pgnopos", 4));
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(MakePages(dlg, 7));
        const Surface screen = uitest::ReadScreen(dlg);
        // A box of 30 by 30 pixels again, with its last column at 239 and its last row at 267. The
        // digit must stay inside the rectangle 5 pixels in from each edge, x 215 to 234 and y 243
        // to 262.
        const CRect box{210, 238, 240, 268};
        int textPixels = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const bool outline =
                    x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
                const Pixel p = screen.at(x, y);
                if (outline) {
                    EXPECT_EQ(p, kBlack) << x << "," << y;
                } else if (p == kBlack) {
                    ++textPixels;
                    EXPECT_TRUE(x >= 215 && x < 235 && y >= 243 && y < 263) << x << "," << y;
                } else {
                    EXPECT_EQ(p, kWhite) << x << "," << y;
                }
            }
        // An empty box would pass every check in the loop, so this one proves that a digit was
        // drawn.
        EXPECT_GT(textPixels, 20);
        ASSERT_TRUE(uitest::FireTimer(dlg, 1));
        EXPECT_TRUE(BoxShowsPage(dlg, box));
    });
}

TEST_F(CommandsTest, PageOneHundredSpreadsPastItsBox) {
    ASSERT_NO_FATAL_FAILURE(StoreInt(u"pgnopos", 2));
    ASSERT_NO_FATAL_FAILURE(StoreInt(u"recentpg", 100));
    // A hundred one-pixel pages without ink, and the index that counts them.
    std::filesystem::create_directories(HostSaveFolder());
    // Indexes 0 to 99 without a gap, as the count runs over the files from 0 on. The length is
    // explicit because the data holds zero bytes, and each temporary stream closes its file at the
    // end of the statement, before the window opens.
    for (int i = 0; i < 100; ++i)
        std::ofstream(PageFile(i), std::ios::binary)
            .write("b1.00\0\x01\0\0\0\x01\0\0\0\xff\x00\xff", 17);
    // Hexadecimal 64 is 100, lowest byte first, as ReadIndexCount puts it together.
    std::ofstream(HostSaveFolder() / "note.info", std::ios::binary).write("\x64\0\0\0", 4);
    RunNoteWindow([&](CNoteDlg& dlg) {
        // The stored recentpg counts from 1 and GetCurrent from 0, so 100 opens index 99.
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 99);
        uitest::SendCommand(dlg, ID_NEXT_PAGE);
        // The box is (210, 0, 240, 30) and its text rectangle (215, 5, 235, 25): the digits
        // reach past the rectangle on both sides.
        const Surface screen = uitest::ReadScreen(dlg);
        // Counts black pixels in the strips between the outline and the text rectangle, x 211 to
        // 214 and 235 to 238. Rows 0 and 29 are skipped with the outline, so only digits can add
        // to these counts.
        int left = 0, right = 0;
        for (int y = 1; y < 29; ++y) {
            for (int x = 211; x < 215; ++x) left += screen.at(x, y) == kBlack;
            for (int x = 235; x < 239; ++x) right += screen.at(x, y) == kBlack;
        }
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
    });
}

TEST_F(CommandsTest, DirectionKeysTurnPagesAndStepThroughTheTools) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_TRUE(uitest::InjectKey(dlg, VK_LEFT, true));
        EXPECT_EQ(uitest::TimerInterval(dlg, 1), 2000) << "left on page 1 shows the number";
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 0);

        // The tools run from 1 to 3 and the keys stop at either end: the second Up stays at 1 and
        // the third Down stays at 3. The combo box counts from 0, hence tool - 1.
        const struct {
            UINT key;
            int tool;
        } steps[] = {{VK_UP, 1}, {VK_UP, 1}, {VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 3}};
        for (const auto& s : steps) {
            ASSERT_TRUE(uitest::InjectKey(dlg, s.key, true));
            ASSERT_TRUE(uitest::InjectKey(dlg, s.key, false));
            EXPECT_EQ(dlg.GetTool(), s.tool);
            EXPECT_EQ(dlg.GetToolCombo()->GetCurSel(), s.tool - 1);
        }
    });
}

TEST_F(CommandsTest, APaintRemovesThePageNumber) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::SendCommand(dlg, ID_NEXT_PAGE);
        // Earlier paints are of no interest, so the check is relative: the Invalidate must lead to
        // exactly one more.
        const int paints = uitest::PaintCount(dlg);
        dlg.Invalidate();
        uitest::ProcessEvents();
        EXPECT_EQ(uitest::PaintCount(dlg), paints + 1);
        EXPECT_TRUE(BoxShowsPage(dlg, CRect{0, 0, 30, 30}));
    });
}
