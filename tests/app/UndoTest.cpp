// Undo and redo in the real note window, typed as the user types them (Ctrl+Z; Ctrl+Shift+Z and
// Ctrl+Y): every change of the page's ink is taken back and brought again exactly, on the page
// surface and on the screen, each page keeps its history across page turns, deletes and moves,
// an undone page is saved as any changed page, and the budget holds with many large changes.
#include <functional>
#include <vector>

#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

using uitest::Stylus;

// The page as the window holds it: the ink layer and the view layer, byte for byte.
struct PageState {
    // Whole vectors are compared, so a single differing pixel or a different page size makes two
    // states unequal.
    std::vector<Pixel> ink;
    std::vector<Pixel> view;
};

// Makes a copy, so the result stays as it is when the window draws on the surface afterwards. It
// takes width times height pixels in one run, which relies on the rows lying one after another
// without gaps.
std::vector<Pixel> PixelsOf(const Surface& s) {
    return std::vector<Pixel>(s.data(), s.data() + std::size_t(s.width()) * s.height());
}

// Each test takes a State before and after a step typed into the window, and Expect then compares
// the window with one of those copies after an undo or a redo. The helpers are static and share
// nothing but the dialog handed to them.
class UndoTest : public NoteWindowTest {
  protected:
    // The framework calls this once for each test, and the table test calls it again for each of
    // its cases after FreshStart, so it must bear being repeated. A fatal failure inside a called
    // function leaves only that function, which is why each step is wrapped: the first that fails
    // ends the set-up.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoteWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"ink", 7));
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"size", 3));
    }

    // The values are handed to the selector as item positions, so they must follow the order of
    // its items.
    enum Tool { kHand = 0, kPen = 1, kEraser = 2 };  // the selector's items

    // A stroke through the points with the tool chosen in the selector.
    static void Stroke(CNoteDlg& dlg, Tool tool, std::vector<CPoint> points) {
        // Chosen anew for each stroke, so a stroke never depends on the tool the one before it
        // left behind.
        ASSERT_TRUE(uitest::ChooseCommandBarComboItem(dlg, tool));
        uitest::ProcessEvents();
        // The list must hold at least one point, since front() and back() of an empty vector are
        // undefined. Three points give Down at the first, Move at the second and third, and Up at
        // the third again.
        ASSERT_TRUE(uitest::InjectStylus(dlg, Stylus::Down, points.front()));
        for (std::size_t i = 1; i < points.size(); ++i)
            ASSERT_TRUE(uitest::InjectStylus(dlg, Stylus::Move, points[i]));
        ASSERT_TRUE(uitest::InjectStylus(dlg, Stylus::Up, points.back()));
    }
    // The same short bent line at any place: from (20, 40) it runs through (50, 52) to (70, 34).
    // The tests use different places to tell one stroke or page from another.
    static void Scribble(CNoteDlg& dlg, int x, int y) {
        Stroke(dlg, kPen, {{x, y}, {x + 30, y + 12}, {x + 50, y - 6}});
    }
    static void Menu(CNoteDlg& dlg, UINT command) {
        ASSERT_TRUE(uitest::ChooseMenuItem(dlg, command));
        uitest::ProcessEvents();
    }
    // The assertion leaves only this helper when the key is not taken; the calling test runs on
    // with the failure recorded, and the table test looks for it once the window has closed.
    static void Undo(CNoteDlg& dlg) { ASSERT_TRUE(uitest::PressKey(dlg, 'Z', MK_CONTROL)); }
    static void Redo(CNoteDlg& dlg) {
        ASSERT_TRUE(uitest::PressKey(dlg, 'Z', MK_CONTROL | MK_SHIFT));
    }
    // The second key for the same redo; cases use either, and the eraser case uses one after the
    // other.
    static void RedoY(CNoteDlg& dlg) { ASSERT_TRUE(uitest::PressKey(dlg, 'Y', MK_CONTROL)); }

    static PageState State(CNoteDlg& dlg) {
        return {PixelsOf(*dlg.GetCanvas()->GetInkDC()->GetSurface()),
                PixelsOf(*dlg.GetCanvas()->GetViewDC()->GetSurface())};
    }
    // The window holds exactly the state, and its screen shows the view (the page number, where
    // it is up, taken away first).
    static void Expect(CNoteDlg& dlg, const PageState& expected, const char* what) {
        // A nonzero interval means the timer that takes the page number down is running. Firing it
        // at once saves the wait; with the number still up, the screen would differ from the view
        // layer.
        if (uitest::TimerInterval(dlg, 1) != 0) {
            ASSERT_TRUE(uitest::FireTimer(dlg, 1));
        }
        const PageState now = State(dlg);
        // Compared inside EXPECT_TRUE, so a failure prints the step's name and the layer instead
        // of lists of pixels.
        EXPECT_TRUE(now.ink == expected.ink) << what << ": the ink layer differs";
        EXPECT_TRUE(now.view == expected.view) << what << ": the view layer differs";
        EXPECT_TRUE(PixelsOf(uitest::ReadScreen(dlg)) == now.view) << what << ": the screen";
    }
};

}  // namespace

TEST_F(UndoTest, EveryChangeIsTakenBackAndBroughtAgainExactly) {
    struct Case {
        const char* name;
        std::function<void(CNoteDlg&)> run;
    };
    // Each case gets a window and a fresh start of its own, so the first State in a case is an
    // untouched page and no history comes over from the case before.
    const Case cases[] = {
        {"pen",
         [](CNoteDlg& dlg) {
             const PageState blank = State(dlg);
             Scribble(dlg, 20, 40);
             const PageState drawn = State(dlg);
             Undo(dlg);
             Expect(dlg, blank, "undone");
             // Undoing is itself a change to the page, so the page must still count as modified
             // although it looks blank again.
             EXPECT_TRUE(dlg.GetCanvas()->IsModified());
             Redo(dlg);
             Expect(dlg, drawn, "redone");
         }},
        {"eraser",
         [](CNoteDlg& dlg) {
             const PageState blank = State(dlg);
             Scribble(dlg, 20, 40);
             const PageState drawn = State(dlg);
             Stroke(dlg, kEraser, {{25, 30}, {45, 50}, {60, 40}});
             const PageState erased = State(dlg);
             // Guards the checks below: had the eraser missed the line, undoing it would prove
             // nothing.
             ASSERT_FALSE(erased.ink == drawn.ink) << "the eraser took ink away";
             Undo(dlg);
             Expect(dlg, drawn, "eraser undone");
             Undo(dlg);
             Expect(dlg, blank, "pen undone");
             // Two steps were undone, so two redos are needed, the pen's first and then the
             // eraser's; each goes through a different key.
             Redo(dlg);
             RedoY(dlg);
             Expect(dlg, erased, "both redone");
         }},
        {"hand",
         [](CNoteDlg& dlg) {
             Scribble(dlg, 20, 40);
             const PageState drawn = State(dlg);
             // The drag goes up a little before it goes down, and ends 70 pixels right and 50 down
             // from where it began.
             Stroke(dlg, kHand, {{100, 100}, {110, 90}, {170, 150}});
             const PageState dragged = State(dlg);
             ASSERT_FALSE(dragged.ink == drawn.ink);
             Undo(dlg);
             Expect(dlg, drawn, "drag undone");
             RedoY(dlg);
             Expect(dlg, dragged, "drag redone");
         }},
        {"clear",
         [](CNoteDlg& dlg) {
             Scribble(dlg, 20, 40);
             Scribble(dlg, 100, 200);
             const PageState drawn = State(dlg);
             Menu(dlg, ID_CLEAR_NOTE);
             const PageState cleared = State(dlg);
             // One undo must bring back both strokes, because the clear is a single step on top of
             // the two pen steps.
             Undo(dlg);
             Expect(dlg, drawn, "clear undone");
             Redo(dlg);
             Expect(dlg, cleared, "clear redone");
         }},
        {"revert",
         [](CNoteDlg& dlg) {
             Scribble(dlg, 20, 40);
             uitest::SendCommand(dlg, ID_NEW_NOTE);
             uitest::SendCommand(dlg, ID_FIRST_PAGE);  // saved, and read back
             // Taken after the page was read back, since this is the state the revert has to
             // return to.
             const PageState saved = State(dlg);
             Scribble(dlg, 100, 200);
             const PageState changed = State(dlg);
             Menu(dlg, ID_REVERT_NOTE);
             Expect(dlg, saved, "reverted");
             // The revert is a step like any other, so undoing it returns the stroke that was
             // never saved.
             Undo(dlg);
             Expect(dlg, changed, "revert undone");
             Redo(dlg);
             Expect(dlg, saved, "revert redone");
         }},
        {"undo past the start and redo past the end",
         [](CNoteDlg& dlg) {
             const PageState blank = State(dlg);
             Scribble(dlg, 20, 40);
             const PageState drawn = State(dlg);
             // Only one step exists, so the second and third undo must do nothing; the same goes
             // for the redos below.
             for (int i = 0; i < 3; ++i) Undo(dlg);
             Expect(dlg, blank, "all undone");
             for (int i = 0; i < 3; ++i) Redo(dlg);
             Expect(dlg, drawn, "all redone");
         }},
        {"a new change drops the redo",
         [](CNoteDlg& dlg) {
             const PageState blank = State(dlg);
             Scribble(dlg, 20, 40);
             Undo(dlg);
             Scribble(dlg, 100, 200);
             const PageState other = State(dlg);
             // The first stroke was undone and then replaced by another, so this key must leave
             // the page alone and not bring the first stroke back.
             Redo(dlg);
             Expect(dlg, other, "nothing to redo");
             Undo(dlg);
             Expect(dlg, blank, "the new change undone");
         }},
        {"each page keeps its history across page turns",
         [](CNoteDlg& dlg) {
             const PageState blank = State(dlg);
             Scribble(dlg, 20, 40);
             const PageState first = State(dlg);
             uitest::SendCommand(dlg, ID_NEW_NOTE);
             Scribble(dlg, 100, 200);
             const PageState second = State(dlg);
             ASSERT_TRUE(uitest::PressKey(dlg, VK_HOME));
             Expect(dlg, first, "page 1 again");
             Undo(dlg);
             Expect(dlg, blank, "page 1 undone");
             ASSERT_TRUE(uitest::PressKey(dlg, VK_END));
             Expect(dlg, second, "page 2 again");
             // Page 2 has one stroke of its own. Its undo must reach a blank page without touching
             // page 1, whose step is undone already and waits to be redone.
             Undo(dlg);
             Expect(dlg, blank, "page 2 undone");
             ASSERT_TRUE(uitest::PressKey(dlg, VK_PRIOR));
             Expect(dlg, blank, "page 1 as undone, saved when it was left");
             Redo(dlg);
             Expect(dlg, first, "page 1 redone after two turns");
         }},
        {"delete note drops the page's history and keeps the others'",
         [](CNoteDlg& dlg) {
             const PageState blank = State(dlg);
             Scribble(dlg, 20, 40);  // page 1
             uitest::SendCommand(dlg, ID_NEW_NOTE);
             Scribble(dlg, 60, 80);  // page 2
             uitest::SendCommand(dlg, ID_NEW_NOTE);
             Scribble(dlg, 100, 200);  // page 3
             const PageState third = State(dlg);
             // From page 3 back to page 2, so that the delete hits the middle page and page 3 has
             // to move up into its place.
             uitest::SendCommand(dlg, ID_PREV_PAGE);
             Menu(dlg, ID_DELETE_NOTE);
             // Positions count from 0, so 1 is the second page.
             ASSERT_EQ(dlg.GetBook()->GetCurrent(), 1);
             Expect(dlg, third, "page 3 in page 2's place");
             Undo(dlg);
             Expect(dlg, blank, "the former page 3's stroke undone");
             Redo(dlg);
             Undo(dlg);
             // One undo more than the page has steps. Were the deleted page's stroke still filed
             // under this position, this would reach it and alter the page.
             Undo(dlg);
             Expect(dlg, blank, "nothing of the deleted page's history");
             uitest::SendCommand(dlg, ID_FIRST_PAGE);
             Undo(dlg);
             Expect(dlg, blank, "page 1's own history");
         }},
        {"move note takes the page's history with it",
         [](CNoteDlg& dlg) {
             const PageState blank = State(dlg);
             Scribble(dlg, 20, 40);  // page 1
             const PageState first = State(dlg);
             uitest::SendCommand(dlg, ID_NEW_NOTE);
             uitest::SendCommand(dlg, ID_NEW_NOTE);
             Scribble(dlg, 100, 200);  // page 3
             uitest::SendCommand(dlg, ID_FIRST_PAGE);
             // Set before the menu command, because the dialog runs inside that command and has to
             // be answered from within its own loop.
             uitest::WhenDialogRuns(IDD_REORDER, [](CDialog& d) {
                 uitest::ChooseComboItem(d, IDC_REORDER_PAGE, 2);
                 uitest::PressButton(d, IDOK);
             });
             Menu(dlg, ID_MOVE_NOTE);
             // The window follows the moved page. Pages 1, 2, 3 now stand in the order 2, 3, 1, so
             // page 1 is at position 2 and the page before it is the former page 3.
             ASSERT_EQ(dlg.GetBook()->GetCurrent(), 2);
             Expect(dlg, first, "page 1 at the end");
             Undo(dlg);
             Expect(dlg, blank, "its stroke undone at its new place");
             uitest::SendCommand(dlg, ID_PREV_PAGE);  // the former page 3
             Undo(dlg);
             Expect(dlg, blank, "the former page 3's stroke undone in its new place");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FreshStart());
        ASSERT_NO_FATAL_FAILURE(SetUp());
        RunNoteWindow([&](CNoteDlg& dlg) { c.run(dlg); });
        // A failed assertion inside a case leaves only that case's function, so it is looked for
        // here, and the remaining cases are not run after it.
        if (HasFatalFailure()) return;
    }
}

// The undone page is saved as any changed page: what a later start reads is the ink as undone.
TEST_F(UndoTest, AnUndonePageIsSavedAsAnyChangedPage) {
    PageState blank;
    RunNoteWindow([&](CNoteDlg& dlg) {
        blank = State(dlg);
        Scribble(dlg, 20, 40);
        // Turning away and back saves page 1 with its stroke. The undo below must therefore be
        // saved over it, or the next window would read the stroke again.
        uitest::SendCommand(dlg, ID_NEW_NOTE);
        uitest::SendCommand(dlg, ID_FIRST_PAGE);
        Undo(dlg);
        EXPECT_TRUE(dlg.GetCanvas()->IsModified());
    });
    RunNoteWindow([&](CNoteDlg& dlg) {
        // Goes to page 1 whichever page the new window opened on.
        uitest::SendCommand(dlg, ID_FIRST_PAGE);
        EXPECT_TRUE(State(dlg).ink == blank.ink);
        // The history belongs to the window that ran before, so this undo finds no step, and the
        // zero bytes below confirm that reading a page records none.
        Undo(dlg);
        EXPECT_TRUE(State(dlg).ink == blank.ink) << "no history from a file";
        EXPECT_EQ(dlg.GetHistory().GetBytes(), 0u);
    });
}

// Steps of a whole page each: the history keeps the newest that the budget holds and drops the
// rest, oldest first, and what it keeps still undoes exactly.
TEST_F(UndoTest, ManyLargeChangesStayInTheBudget) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        const PageState blank = State(dlg);
        // Runs from one corner of the 240 x 268 page to the other, so the changed area is the
        // whole page and the step is as large as a stroke can make it.
        Stroke(dlg, kPen, {{0, 0}, {239, 267}});
        const PageState line = State(dlg);
        // With only one step made, the bytes in use are the cost of one step.
        const std::size_t step = dlg.GetHistory().GetBytes();
        const std::size_t budget = dlg.GetHistory().GetBudget();
        ASSERT_EQ(budget, std::size_t(64) << 20);
        // Rounded down to whole steps. It counts a clear as costing the same as the line, which
        // holds because both change the whole page.
        const std::size_t fit = budget / step;
        // Twice as many steps as fit: the line, cleared, drawn again, ...
        for (std::size_t n = 1; n < 2 * fit; n += 2) {
            Menu(dlg, ID_CLEAR_NOTE);
            Stroke(dlg, kPen, {{0, 0}, {239, 267}});
            // Checked after each round, so the budget must hold all the way and not just at the
            // end.
            ASSERT_LE(dlg.GetHistory().GetBytes(), budget) << n;
        }
        // If three steps fit, the loop makes three rounds and seven steps in all: a line on each
        // odd step and a clear on each even one. Undoing steps 7, 6 and 5 leaves the page as step
        // 4 left it, cleared.
        std::size_t undone = 0;
        while (dlg.GetHistory().CanUndo(0)) {
            Undo(dlg);
            ++undone;
            // Also ends the loop should the history never run out.
            ASSERT_LE(undone, fit);
        }
        // Exactly as many as fit: fewer would mean the history drops steps it still has room for.
        EXPECT_EQ(undone, fit);
        // The steps end on a line; an odd number undone leaves the page cleared.
        Expect(dlg, undone % 2 == 1 ? blank : line, "the oldest step kept undone");
    });
}
