// A thousand page turns in the note window, each after a stroke on the page being left, end with
// the peak memory of the first ten: nothing that a turn makes is kept.
#include <sys/resource.h>

#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

constexpr int kTurns = 1000;

// The address sanitizer's own bookkeeping grows a little with every allocation, so under it the
// run checks for leaks only; the peak is checked in a build without it (scripts/test.sh runs one).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakIsMeasurable = false;
#else
constexpr bool kPeakIsMeasurable = true;
#endif

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST_F(NoteWindowTest, AThousandPageTurnsKeepThePeakOfTheFirstTen) {
    MarkNotFirstStart();
    StoreInt(u"size", 4);
    StoreInt(u"ink", 7);
    RunNoteWindow([&](CNoteDlg& dlg) {
        const auto stroke = [&](int x) {
            ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{x, 20}));
            ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, CPoint{x + 10, 30}));
            ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{x + 10, 30}));
        };
        stroke(0);
        uitest::SendCommand(dlg, ID_NEW_NOTE);  // two stored pages to turn between
        long afterTen = 0;
        int lastX[2] = {0, 0};
        for (int turn = 1; turn <= kTurns; ++turn) {
            const int x = 10 + turn % 200;
            stroke(x);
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
        // A page is about a quarter of a megabyte: one page's worth of slack for the allocator.
        if (kPeakIsMeasurable) {
            EXPECT_LE(PeakKilobytes(), afterTen + 256)
                << "peak after ten turns: " << afterTen << " kB";
        }
    });
}
