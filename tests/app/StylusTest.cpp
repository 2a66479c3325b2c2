// The stylus on a running note window: what the pen, the eraser and the hand leave in the ink
// layer, the view layer and the window's screen, event by event.
#include <set>
#include <utility>

#include "canvas/CInkPens.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/UiTest.h"
#include "tests/app/NoteWindowFixture.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// Collects the position of each pixel in the layer that differs from kKeyPixel, the value that
// means no ink. Comparing the result with an expected set fails on a stray pixel as well as on a
// missing one.
Points InkPixels(CInkCanvas& canvas) {
    Points out;
    const Surface& ink = *canvas.GetInkDC()->GetSurface();
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (ink.at(x, y) != kKeyPixel) out.emplace(x, y);
    return out;
}

// Both ends are included: Row(10, 10, 20) holds 11 points. If x1 is less than x0 the set is empty.
Points Row(int y, int x0, int x1) {
    Points out;
    for (int x = x0; x <= x1; ++x) out.emplace(x, y);
    return out;
}

struct Event {
    uitest::Stylus action;
    int x, y;
};

struct PenCase {
    const char* name;
    // The value stored as the size setting, not a width in pixels: 4 gives the dot that is 5
    // pixels wide.
    int size;
    std::vector<Event> events;
    Points ink;
};

class StylusTest : public NoteWindowTest {
  protected:
    // Call it before RunNoteWindow, because the window takes size and ink from the stored
    // settings. The reset comes first so that the values are written into a clean state. Its
    // assertions return from this function only, hence the ASSERT_NO_FATAL_FAILURE around the
    // calls.
    void StartWith(int size, int ink) {
        FreshStart();
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"size", size));
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"ink", ink));
    }
    // Shares its name with the enum, so the enum has to be written as uitest::Stylus inside this
    // class and the tests derived from it.
    static void Stylus(CNoteDlg& dlg, uitest::Stylus action, int x, int y) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, action, CPoint{x, y}));
    }
    // The item is the position in the selector: 0 Hand, 1 Pen, 2 Eraser. It is not the number
    // GetTool returns, which is 2 for the Pen. The events are processed here so that the choice
    // takes effect before the next stylus action.
    static void ChooseTool(CNoteDlg& dlg, int item) {
        ASSERT_TRUE(uitest::ChooseCommandBarComboItem(dlg, item));
        uitest::ProcessEvents();
    }
    // Sends the message straight to the window with flags of the caller's choice, which allows
    // sequences that a real stylus would not produce, such as a move without the button or an up
    // without a down.
    static void SendRaw(CNoteDlg& dlg, UINT message, UINT flags, int x, int y) {
        dlg.SendMessage(message, flags, MAKELPARAM(WORD(x), WORD(y)));
    }
};

const Points kPlus = {{10, 9}, {9, 10}, {10, 10}, {11, 10}, {10, 11}};
// A 5 by 5 square around (10, 10) without its four corners: rows of 3, 5, 5, 5 and 3 pixels, 21 in
// all.
Points Disc5() {
    Points p = Row(8, 9, 11);
    for (int y = 9; y <= 11; ++y) p.merge(Row(y, 8, 12));
    p.merge(Row(12, 9, 11));
    return p;
}

}  // namespace

TEST_F(StylusTest, PenLeavesExactlyTheStrokeInTheStoredSizeAndInk) {
    using S = uitest::Stylus;
    // An even size has no middle pixel: the size 2 dot at (10, 10) covers columns and rows 9 and
    // 10, so it leans up and to the left. The odd sizes are centred on the point.
    const std::vector<PenCase> cases = {
        {"size 1 tap", 1, {{S::Down, 10, 10}, {S::Up, 10, 10}}, {{10, 10}}},
        {"size 1 stroke",
         1,
         {{S::Down, 10, 10}, {S::Move, 20, 10}, {S::Up, 20, 10}},
         Row(10, 10, 20)},
        {"size 2 tap",
         2,
         {{S::Down, 10, 10}, {S::Up, 10, 10}},
         {{9, 9}, {10, 9}, {9, 10}, {10, 10}}},
        {"size 3 tap", 3, {{S::Down, 10, 10}, {S::Up, 10, 10}}, kPlus},
        {"size 5 tap", 4, {{S::Down, 10, 10}, {S::Up, 10, 10}}, Disc5()},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartWith(c.size, 4));  // blue
        RunNoteWindow([&](CNoteDlg& dlg) {
            for (const Event& e : c.events)
                ASSERT_NO_FATAL_FAILURE(Stylus(dlg, e.action, e.x, e.y));
            EXPECT_EQ(InkPixels(*dlg.GetCanvas()), c.ink);
            const Surface& ink = *dlg.GetCanvas()->GetInkDC()->GetSurface();
            for (const auto& [x, y] : c.ink) EXPECT_EQ(ink.at(x, y), ToPixel(RGB(0, 0, 255)));
            // The ink was right above; now the view layer and then the screen are compared with a
            // fresh composition, so a layer that was not brought up to date is found.
            EXPECT_TRUE(SamePixels(*dlg.GetCanvas()->GetViewDC()->GetSurface(), Composed(dlg)));
            EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), Composed(dlg)));
            EXPECT_TRUE(dlg.GetCanvas()->IsModified());
        });
    }
}

TEST_F(StylusTest, PenSegmentReachesTheScreenBeforeTheStylusLifts) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 7));  // black
    RunNoteWindow([&](CNoteDlg& dlg) {
        const Surface before = uitest::ReadScreen(dlg);
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Down, 30, 40));
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Move, 40, 40));
        const Surface during = uitest::ReadScreen(dlg);
        for (int y = 0; y < during.height(); ++y)
            for (int x = 0; x < during.width(); ++x) {
                // Column 40 is left out because a segment stops short of its end point. That pixel
                // is drawn when the stylus lifts or by the segment that follows.
                const bool stroke = y == 40 && x >= 30 && x < 40;
                EXPECT_EQ(during.at(x, y), stroke ? ToPixel(RGB(0, 0, 0)) : before.at(x, y))
                    << x << "," << y;
            }
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Up, 40, 40));
    });
}

TEST_F(StylusTest, EraserRecomposesOnlyItsRectangle) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 7));
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(ChooseTool(dlg, 2));  // Eraser
        CInkCanvas& canvas = *dlg.GetCanvas();
        // The ink layer is filled directly, not with the pen, so that anything erased stands out.
        // The old brush goes back before black is destroyed, since a brush must not be deleted
        // while it is selected into a device context.
        CBrush black(RGB(0, 0, 0));
        CBrush* old = canvas.GetInkDC()->SelectObject(&black);
        canvas.GetInkDC()->PatBlt(0, 0, canvas.GetWidth(), canvas.GetHeight(), PATCOPY);
        canvas.GetInkDC()->SelectObject(old);
        // The fill touched the ink layer alone. Show brings the window in line with it, and the
        // checks below count on black wherever the eraser has not been.
        CDC* screen = dlg.GetDC();
        canvas.Show(screen);
        dlg.ReleaseDC(screen);

        const Surface& paper = *dlg.GetPaper()->GetBitmap()->surface();
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Down, 0, 0));
        Surface shown = uitest::ReadScreen(dlg);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // The eraser is a 10-pixel square reaching from 5 before the point to 4 after it.
                // At (0, 0) that is -5 to 4, of which 0 to 4 lies on the page.
                const bool erased = x < 5 && y < 5;
                EXPECT_EQ(shown.at(x, y), erased ? paper.at(x, y) : ToPixel(RGB(0, 0, 0)))
                    << x << "," << y;
            }

        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Move, 30, 15));
        shown = uitest::ReadScreen(dlg);
        const Surface composed = Composed(dlg);
        for (int y = 0; y < canvas.GetHeight(); ++y)
            for (int x = 0; x < canvas.GetWidth(); ++x) {
                // The far edges are 30 + 10 = 40 and 15 + 10 = 25, both exclusive. The near edges
                // would be -10 and are cut off at 0, so no lower bound is tested.
                const bool inRect = x < 40 && y < 25;  // SegmentRect of (0,0)-(30,15), margin 10
                EXPECT_EQ(shown.at(x, y), inRect ? composed.at(x, y) : ToPixel(RGB(0, 0, 0)))
                    << x << "," << y;
            }
        // The square at the end of the move, columns 25..34 and rows 10..19, is ink-free.
        const Surface& ink = *canvas.GetInkDC()->GetSurface();
        for (int y = 10; y < 20; ++y)
            for (int x = 25; x < 35; ++x) EXPECT_EQ(ink.at(x, y), kKeyPixel) << x << "," << y;
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Up, 30, 15));
        EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), Composed(dlg)));
    });
}

TEST_F(StylusTest, WhiteInkIsInkOverThePaper) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 9));
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Down, 5, 6));
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Up, 5, 6));
        // White has to differ from kKeyPixel, or the dot would count as no ink and the paper would
        // show through. The ink layer is checked first, then the screen.
        EXPECT_EQ(dlg.GetCanvas()->GetInkDC()->GetSurface()->at(5, 6), ToPixel(RGB(255, 255, 255)));
        EXPECT_EQ(uitest::ReadScreen(dlg).at(5, 6), ToPixel(RGB(255, 255, 255)));
    });
}

TEST_F(StylusTest, HandDragsTheInkRoundTheEdges) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 7));
    RunNoteWindow([&](CNoteDlg& dlg) {
        CInkCanvas& canvas = *dlg.GetCanvas();
        // The last column and row of the 240 by 268 page, so the smallest drag to the right or
        // down carries the pixel over an edge.
        canvas.PutPixel(239, 267, RGB(0, 0, 0));
        // Cleared after the setup, so that the flag seen later can come only from the hand: Down
        // leaves it unset and the first move sets it.
        canvas.SetModified(false);
        ASSERT_NO_FATAL_FAILURE(ChooseTool(dlg, 0));  // Hand
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Down, 100, 100));
        EXPECT_FALSE(canvas.IsModified());
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Move, 102, 101));
        // The drag is 2 right and 1 down: (239 + 2) mod 240 = 1 and (267 + 1) mod 268 = 0.
        EXPECT_EQ(InkPixels(canvas), (Points{{1, 0}}));
        EXPECT_EQ(uitest::ReadScreen(dlg).at(1, 0), ToPixel(RGB(0, 0, 0)));
        EXPECT_TRUE(canvas.IsModified());
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Up, 102, 101));
    });
}

TEST_F(StylusTest, MovesWithoutTheButtonFlagDoNothing) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 7));
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Down, 10, 50));
        // Flags of 0 mean that MK_LBUTTON is missing, so this move must neither draw nor become
        // the start of the next segment.
        SendRaw(dlg, WM_MOUSEMOVE, 0, 60, 50);
        EXPECT_EQ(InkPixels(*dlg.GetCanvas()), (Points{{10, 50}}));
        // From (10, 50), not from (60, 50).
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Move, 15, 50));
        // Columns 10 to 14: the end of the segment at 15 is not drawn until the stylus lifts.
        EXPECT_EQ(InkPixels(*dlg.GetCanvas()), Row(50, 10, 14));
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Up, 15, 50));
    });
}

TEST_F(StylusTest, StrokeThatLeavesTheWindowResumesWithAStraightSegment) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 7));
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Down, 10, 100));
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Move, 12, 100));
        // The point lies 10 pixels above the window. Had it been taken into the stroke, the ink
        // would leave row 100; instead the next segment runs straight from (12, 100) to (30, 100).
        ASSERT_TRUE(uitest::InjectMouse(dlg, uitest::Stylus::Move, 20, -10));  // over the task bar
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Move, 30, 100));
        ASSERT_NO_FATAL_FAILURE(Stylus(dlg, uitest::Stylus::Up, 30, 100));
        // Column 30 is included here, because the Up draws the end point that the segment leaves
        // out.
        EXPECT_EQ(InkPixels(*dlg.GetCanvas()), Row(100, 10, 30));
    });
}

TEST_F(StylusTest, UpWithoutDownStampsTheEndDotAndRecomposes) {
    ASSERT_NO_FATAL_FAILURE(StartWith(1, 1));  // red
    RunNoteWindow([&](CNoteDlg& dlg) {
        // No stroke is under way, yet the Up still draws its end dot at its own position and
        // refreshes the screen.
        SendRaw(dlg, WM_LBUTTONUP, 0, 50, 60);
        EXPECT_EQ(InkPixels(*dlg.GetCanvas()), (Points{{50, 60}}));
        EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), Composed(dlg)));
    });
}

TEST_F(StylusTest, ATabletPensEraserEndErasesForItsStrokeAndTheSelectorStays) {
    StartWith(1, 7);
    RunNoteWindow([&](CNoteDlg& dlg) {
        // The last argument picks the end of the pen for that one event, so it has to be the same
        // from Down to Up of a stroke.
        auto pen = [&](uitest::Stylus action, int x, int y, bool eraser) {
            ASSERT_TRUE(uitest::InjectTablet(dlg, action, CPoint{x, y}, eraser));
        };
        // The tip writes as the Pen does.
        pen(uitest::Stylus::Down, 10, 50, false);
        pen(uitest::Stylus::Move, 60, 50, false);
        pen(uitest::Stylus::Up, 60, 50, false);
        EXPECT_EQ(InkPixels(*dlg.GetCanvas()), Row(50, 10, 60));

        // The eraser end takes the ink under its squares, with the Pen still selected.
        pen(uitest::Stylus::Down, 20, 50, true);
        pen(uitest::Stylus::Move, 40, 50, true);
        pen(uitest::Stylus::Up, 40, 50, true);
        // The squares at 20 and 40 reach from 15 to 24 and from 35 to 44, and the move clears what
        // lies between. Of the line from 10 to 60, columns 10 to 14 and 45 to 60 remain.
        Points left = Row(50, 10, 14);
        left.merge(Row(50, 45, 60));
        EXPECT_EQ(InkPixels(*dlg.GetCanvas()), left);
        EXPECT_TRUE(SamePixels(uitest::ReadScreen(dlg), Composed(dlg)));
        // Position 1 and tool 2 both mean the Pen: the eraser end acts for its stroke without
        // changing the selection.
        EXPECT_EQ(dlg.GetToolCombo()->GetCurSel(), 1);
        EXPECT_EQ(dlg.GetTool(), 2);

        // The tip's next stroke is the Pen's again.
        pen(uitest::Stylus::Down, 30, 80, false);
        pen(uitest::Stylus::Up, 30, 80, false);
        // Black ink at the tap shows that erasing ended with the eraser's Up and did not carry
        // over to the tip.
        EXPECT_EQ(dlg.GetCanvas()->GetInkDC()->GetSurface()->at(30, 80), ToPixel(RGB(0, 0, 0)));
    });
}
