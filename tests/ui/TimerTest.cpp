// Window timers: a real timer brings WM_TIMER with its id into the running loop until it is
// killed; setting an id again restarts it; the test hooks see exactly the running timers.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Resources.h"

namespace {

class TimerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46));
    }
};

TEST_F(TimerTest, RunningTimerDeliversItsIdUntilKilled) {
    RecordingDlg dlg(kPlainDialog);
    UINT_PTR returned = 0;
    dlg.m_onInit = [&](RecordingDlg& d) { returned = d.SetTimer(5, 1, nullptr); };
    dlg.m_onTimer = [](RecordingDlg& d, UINT_PTR id) {
        if (d.m_timers.size() < 3) return;  // repeats until killed
        d.KillTimer(id);
        d.EndDialog(int(100 + id));
    };
    // Nothing but the timer ends this run.
    EXPECT_EQ(dlg.DoModal(), 105);
    EXPECT_EQ(returned, 5u);
    EXPECT_EQ(dlg.m_timers, (std::vector<UINT_PTR>{5, 5, 5}));
}

TEST_F(TimerTest, HooksSeeOnlyRunningTimers) {
    RecordingDlg dlg(kPlainDialog);
    EXPECT_EQ(dlg.SetTimer(1, 2000, nullptr), 0u);  // no window yet
    RunModal(dlg, [&](CDialog& d) {
        EXPECT_FALSE(uitest::FireTimer(d, 1));
        EXPECT_EQ(d.SetTimer(1, 2000, nullptr), 1u);
        EXPECT_EQ(uitest::TimerInterval(d, 1), 2000);
        EXPECT_EQ(d.SetTimer(1, 500, nullptr), 1u);  // restarts the same timer
        EXPECT_EQ(uitest::TimerInterval(d, 1), 500);
        EXPECT_TRUE(uitest::FireTimer(d, 1));
        EXPECT_EQ(d.KillTimer(1), TRUE);
        EXPECT_EQ(d.KillTimer(1), FALSE);
        EXPECT_FALSE(uitest::FireTimer(d, 1));
        EXPECT_EQ(uitest::TimerInterval(d, 1), 0);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.m_timers, (std::vector<UINT_PTR>{1}));
}

}  // namespace
