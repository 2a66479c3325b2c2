// The note window's keys and mouse wheel, typed through the host's own key events: the page keys
// and the wheel turn pages as the page commands do (and show the number), Ctrl+N makes a page,
// Ctrl+Q and Ctrl+W end the window as "ok" does, also while the tool selector's list is open.
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

class KeysTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoteWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
    }
    static void Tap(CNoteDlg& dlg, int x, int y) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{x, y}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{x, y}));
    }
    std::filesystem::path PageFile(int index) const {
        return HostSaveFolder() / ("notefile" + std::to_string(index) + ".dat");
    }
};

}  // namespace

// The steps run in order in one window, each starting from the page the step before it left, so
// adding or moving a row changes what the later rows must expect.
TEST_F(KeysTest, PageKeysAndTheWheelTurnPagesAndShowTheNumber) {
    struct Step {
        const char* what;
        std::function<bool(CNoteDlg&)> act;
        int page;
        int count;
    };
    // The returned function copies vk and modifiers, since it runs only after this call has ended.
    auto key = [](UINT vk, UINT modifiers = 0) {
        return [=](CNoteDlg& d) { return uitest::PressKey(d, vk, modifiers); };
    };
    // Sends the turns one after another, so a row can give a whole notch at once or build it from
    // smaller parts.
    auto wheel = [](std::vector<int> steps) {
        return [=](CNoteDlg& d) {
            for (int s : steps)
                if (!uitest::InjectWheel(d, s)) return false;
            return true;
        };
    };
    // The start is page index 3 of 4. Two notches in one event turn two pages, from 1 to 3, while
    // four touchpad steps of 30 add up to one WHEEL_DELTA of 120 and turn a single page, from 2 to
    // 1. Ctrl+N from index 1 puts the new page at the end, at index 4.
    const Step steps[] = {
        {"Home", key(VK_HOME), 0, 4},
        {"End", key(VK_END), 3, 4},
        {"Page Up", key(VK_PRIOR), 2, 4},
        {"Page Down", key(VK_NEXT), 3, 4},
        {"Page Down on the last page", key(VK_NEXT), 3, 4},
        {"Home with Shift", key(VK_HOME, MK_SHIFT), 0, 4},
        {"Page Up on the first page", key(VK_PRIOR), 0, 4},
        {"wheel towards the user", wheel({-WHEEL_DELTA}), 1, 4},
        {"two notches at once", wheel({-2 * WHEEL_DELTA}), 3, 4},
        {"wheel away", wheel({WHEEL_DELTA}), 2, 4},
        {"touchpad steps making a notch", wheel({30, 30, 30, 30}), 1, 4},
        {"Ctrl+N", key('N', MK_CONTROL), 4, 5},
    };
    RunNoteWindow([&](CNoteDlg& dlg) {
        for (int i = 0; i < 3; ++i) uitest::SendCommand(dlg, ID_NEW_NOTE);
        for (const Step& s : steps) {
            // Takes away the timer the previous step left, so that the 2000 checked below can only
            // come from this step.
            if (uitest::TimerInterval(dlg, 1) != 0) {
                ASSERT_TRUE(uitest::FireTimer(dlg, 1));
            }
            ASSERT_TRUE(s.act(dlg)) << s.what;
            EXPECT_EQ(dlg.GetBook()->GetCurrent(), s.page) << s.what;
            EXPECT_EQ(dlg.GetBook()->GetCount(), s.count) << s.what;
            EXPECT_EQ(uitest::TimerInterval(dlg, 1), 2000) << s.what << " shows the number";
        }
        // N alone is no command.
        ASSERT_TRUE(uitest::PressKey(dlg, 'N'));
        EXPECT_EQ(dlg.GetBook()->GetCount(), 5);
    });
}

TEST_F(KeysTest, CtrlQAndCtrlWEndTheWindowAsOkDoesSavingThePage) {
    // Each letter needs a start of its own, or the page file saved in the Q pass would satisfy the
    // check in the W pass.
    for (const UINT letter : {UINT('Q'), UINT('W')}) {
        SCOPED_TRACE(char(letter));
        ASSERT_NO_FATAL_FAILURE(FreshStart());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        CNoteDlg dlg;
        // Set before DoModal, which returns only when the window has ended. The tap gives the page
        // a change worth saving.
        uitest::WhenDialogRuns(IDD_NOTE_DIALOG, [&](CDialog& d) {
            Tap(static_cast<CNoteDlg&>(d), 10, 10);
            EXPECT_TRUE(uitest::PressKey(d, letter, MK_CONTROL));
            // Ends the run with Exit's 0 should the key not have ended it first.
            d.PostMessage(WM_COMMAND, MAKEWPARAM(ID_EXIT, 0), 0);
        });
        // Tells the two ways out apart: IDOK comes from the key, 0 from the posted Exit.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(std::filesystem::exists(PageFile(0)));
    }
}

TEST_F(KeysTest, KeysWorkWhileTheToolSelectorsListIsOpen) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::SendCommand(dlg, ID_NEW_NOTE);
        ASSERT_TRUE(uitest::OpenCommandBarCombo(dlg));
        ASSERT_TRUE(uitest::PressKey(dlg, VK_HOME));
        // Home has to do both: turn from index 1 to 0 and close the open list. The list is then
        // opened afresh for Ctrl+N.
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 0);
        EXPECT_FALSE(uitest::CommandBarListIsOpen(dlg));
        ASSERT_TRUE(uitest::OpenCommandBarCombo(dlg));
        ASSERT_TRUE(uitest::PressKey(dlg, 'N', MK_CONTROL));
        EXPECT_EQ(dlg.GetBook()->GetCount(), 3);
        EXPECT_EQ(dlg.GetTool(), 2) << "the list closed by a key chose no tool";
    });
}
