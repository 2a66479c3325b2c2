// A thousand page turns in the note window, each after a stroke on the page being left, end with
// the peak memory of the first ten and the strokes' undo steps: nothing else that a turn makes is
// kept.
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"
#include "tests/support/PeakMemory.h"

namespace {

constexpr int kTurns = 1000;

}  // namespace

TEST_F(NoteWindowTest, AThousandPageTurnsKeepThePeakOfTheFirstTen) {
    ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
    ASSERT_NO_FATAL_FAILURE(StoreInt(u"size", 4));
    ASSERT_NO_FATAL_FAILURE(StoreInt(u"ink", 7));
    RunNoteWindow([&](CNoteDlg& dlg) {
        const auto stroke = [&](int x) {
            ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{x, 20}));
            ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, CPoint{x + 10, 30}));
            ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{x + 10, 30}));
        };
        ASSERT_NO_FATAL_FAILURE(stroke(0));
        uitest::SendCommand(dlg, ID_NEW_NOTE);  // two stored pages to turn between
        long afterTen = 0;
        int lastX[2] = {0, 0};
        for (int turn = 1; turn <= kTurns; ++turn) {
            const int x = 10 + turn % 200;
            ASSERT_NO_FATAL_FAILURE(stroke(x));
            lastX[dlg.GetBook()->GetCurrent()] = x;
            uitest::SendCommand(dlg,
                                dlg.GetBook()->GetCurrent() == 0 ? ID_NEXT_PAGE : ID_PREV_PAGE);
            if (uitest::TimerInterval(dlg, 1) != 0) uitest::FireTimer(dlg, 1);
            if (turn == 10) afterTen = PeakKilobytes();
        }
        EXPECT_TRUE(m_boxes.empty());
        // Every stroke was kept: the page shown holds the last one drawn on it.
        const int x = lastX[dlg.GetBook()->GetCurrent()];
        EXPECT_NE(dlg.GetCanvas()->GetInkDC()->GetSurface()->at(x + 5, 25), kKeyPixel);
        // The undo steps of the strokes are kept by design, within their budget; beyond them a
        // page, about a quarter of a megabyte, is the allocator's slack.
        const long historyKilobytes = long(dlg.GetHistory().GetBytes() / 1024);
        EXPECT_LT(dlg.GetHistory().GetBytes(), std::size_t(kTurns) * 4096)
            << "a short stroke's step should be a few kilobytes";
        if (kPeakMemoryIsMeasurable) {
            EXPECT_LE(PeakKilobytes(), afterTen + 256 + historyKilobytes)
                << "peak after ten turns: " << afterTen << " kB, undo steps: " << historyKilobytes
                << " kB";
        }
    });
}
