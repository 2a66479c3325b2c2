// Modal runs: a real nested loop ended by EndDialog, DestroyWindow exactly once before DoModal
// returns, the OK / Cancel / close paths, nesting (the window below takes no input, its timers go
// on), and the sizes a template gives.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/CButton.h"
#include "platform/ui/Resources.h"

namespace {

// Runs dialogs modally and checks the results, destroy counts, input and sizes that come out.
// SetUp registers a dialog with OK and Cancel, one without controls to open over another, and the
// application window. RunModal's action works inside the dialog's loop, so whatever needs the
// window is read there and compared later if need be. Where a dialog ends in initialisation or has
// no template, the test calls DoModal directly.
class ModalTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        const DlgItemTemplate ok = Control(ControlKind::PushButton, IDOK, u"OK", 7, 25, 43, 14,
                                           BS_DEFPUSHBUTTON | WS_TABSTOP);
        const DlgItemTemplate cancel =
            Control(ControlKind::PushButton, IDCANCEL, u"Cancel", 54, 25, 43, 14, WS_TABSTOP);
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46, {ok, cancel}));
        RegisterDialogTemplate(kInnerDialog, PlainTemplate(104, 46));
        RegisterDialogTemplate(kAppDialog, AppTemplate());
    }
};

TEST_F(ModalTest, EndDialogEndsTheRunWithItsResultAfterOneDestroyWindow) {
    RecordingDlg dlg(kPlainDialog);
    bool windowDuringRun = false;
    const INT_PTR result = RunModal(dlg, [&](CDialog& running) {
        // Noted during the run, because m_hWnd is null again once RunModal returns.
        windowDuringRun = running.m_hWnd != nullptr && running.IsRunningModal();
        EXPECT_EQ(&running, &dlg);
        EXPECT_EQ(uitest::FindRunningDialog(kPlainDialog), &dlg);
        EXPECT_EQ(dlg.m_nDestroyed, 0);
        running.EndDialog(17);
    });
    EXPECT_EQ(result, 17);
    EXPECT_TRUE(windowDuringRun);
    EXPECT_EQ(dlg.m_nDestroyed, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(uitest::FindRunningDialog(kPlainDialog), nullptr);
}

TEST_F(ModalTest, ButtonsAndCloseEndTheRunThroughDefaultHandling) {
    struct Case {
        std::function<bool(CDialog&)> act;
        INT_PTR result;
    };
    // No handler is set on the dialog, so the results come from default handling alone; closing
    // and Escape both count as Cancel.
    const Case cases[] = {
        {[](CDialog& d) { return uitest::PressButton(d, IDOK); }, IDOK},
        {[](CDialog& d) { return uitest::PressButton(d, IDCANCEL); }, IDCANCEL},
        {[](CDialog& d) { return uitest::RequestClose(d); }, IDCANCEL},
        {[](CDialog& d) { return uitest::InjectKey(d, VK_ESCAPE, true); }, IDCANCEL},
        {[](CDialog& d) { return uitest::InjectKey(d, VK_RETURN, true); }, IDOK},
    };
    for (const Case& c : cases) {
        RecordingDlg dlg(kPlainDialog);
        bool acted = false;
        // The action's command is posted; it ends the run before the fixture's close request.
        EXPECT_EQ(RunModal(dlg, [&](CDialog& d) { acted = c.act(d); }), c.result);
        // The fixture's close request would also give IDCANCEL, so the result alone could not show
        // that the action was taken.
        EXPECT_TRUE(acted);
        EXPECT_EQ(dlg.m_nDestroyed, 1);
    }
}

TEST_F(ModalTest, DialogEndedDuringInitialisationIsNeverShown) {
    RecordingDlg dlg(kPlainDialog);
    // The window already exists at this point, so it is still destroyed once although it never
    // paints.
    dlg.m_onInit = [](RecordingDlg& d) { d.EndDialog(3); };
    EXPECT_EQ(dlg.DoModal(), 3);
    EXPECT_EQ(dlg.m_nPaints, 0);
    EXPECT_EQ(dlg.m_nDestroyed, 1);
}

TEST_F(ModalTest, MissingTemplateRunsNothing) {
    RecordingDlg dlg(4242);
    // Nothing is registered under 4242, so there is no window to destroy and DoModal gives -1.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_nDestroyed, 0);
}

TEST_F(ModalTest, WindowBelowTakesNoInputButItsTimersGoOn) {
    RecordingDlg outer(kAppDialog);
    RecordingDlg inner(kInnerDialog);
    INT_PTR innerResult = 0;
    // Starts with the wrong answer, so the check passes only if the timer's handler ran and the
    // stylus was refused.
    bool outerTookInputDuringInner = true;
    outer.m_onTimer = [&](RecordingDlg& d, UINT_PTR id) {
        // Stopped first, or the 1 ms timer would keep firing and end the inner dialog again.
        d.KillTimer(id);
        outerTookInputDuringInner = uitest::InjectStylus(outer, uitest::Stylus::Down, {5, 5});
        inner.EndDialog(9);
    };
    RunModal(outer, [&](CDialog&) {
        EXPECT_EQ(outer.SetTimer(1, 1, nullptr), 1u);
        // Blocks inside the outer dialog's action until the outer timer, served by the inner loop,
        // ends the inner dialog with 9.
        innerResult = inner.DoModal();
        EXPECT_TRUE(uitest::InjectStylus(outer, uitest::Stylus::Down, {6, 7}));
        outer.EndDialog(IDOK);
    });
    EXPECT_EQ(innerResult, 9);
    EXPECT_FALSE(outerTookInputDuringInner);
    EXPECT_EQ(outer.m_stylus, (std::vector<StylusEvent>{{WM_LBUTTONDOWN, MK_LBUTTON, {6, 7}}}));
}

TEST_F(ModalTest, TemplateSizesInDialogUnitsWithTheScreenAsNarrowestWidth) {
    struct Case {
        int cx, cy, zoom;
        CRect client;
    };
    // A unit is 1.5 pixels across and 1.625 down, rounded to the nearest: 166 gives 269.75, so
    // 270, and 100 gives 162.5, so 163. 104 units make only 156 pixels, which is raised to 240.
    const Case cases[] = {
        {160, 166, 1, {0, 0, 240, 270}},  // the about box: exactly its 240 x 270 picture
        {104, 46, 1, {0, 0, 240, 75}},    // narrower than the screen
        {200, 100, 2, {0, 0, 300, 163}},  // client pixels do not change with the zoom
    };
    for (const Case& c : cases) {
        uitest::SetZoom(c.zoom);
        RegisterDialogTemplate(kInnerDialog, PlainTemplate(c.cx, c.cy));
        RecordingDlg dlg(kInnerDialog);
        CRect client;
        Surface host(0, 0);
        RunModal(dlg, [&](CDialog& d) {
            d.GetClientRect(&client);
            host = uitest::GrabHostWindow(d);
            d.EndDialog(IDOK);
        });
        EXPECT_EQ(client, c.client);
        // Only the host grows with the zoom: the last case's 300 x 163 client is shown as 600 x
        // 326.
        EXPECT_EQ(host.width(), c.client.Width() * c.zoom);
        EXPECT_EQ(host.height(), c.client.Height() * c.zoom);
    }
}

TEST_F(ModalTest, ApplicationWindowIsTheApplicationAreaOfTheScreen) {
    uitest::SetZoom(2);
    RecordingDlg dlg(kAppDialog);
    CRect window;
    CRect client;
    Surface host(0, 0);
    RunModal(dlg, [&](CDialog& d) {
        d.GetWindowRect(&window);
        d.GetClientRect(&client);
        host = uitest::GrabHostWindow(d);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(window, (CRect{0, 26, 240, 294}));
    EXPECT_EQ(client, (CRect{0, 0, 240, 268}));
    // The host shows the full 240 x 320 screen at zoom 2, with the 26 rows above and the 26 below
    // the application area.
    EXPECT_EQ(host.width(), 480);
    EXPECT_EQ(host.height(), 640);
}

TEST_F(ModalTest, GetDlgItemFindsTheTemplatesControls) {
    RecordingDlg dlg(kPlainDialog);
    RunModal(dlg, [&](CDialog& d) {
        CWnd* ok = d.GetDlgItem(IDOK);
        ASSERT_NE(ok, nullptr);
        // The lookup returns a CWnd pointer; the cast shows that a push button in the template
        // became a CButton.
        EXPECT_NE(dynamic_cast<CButton*>(ok), nullptr);
        EXPECT_EQ(ok->GetWindowText(), u"OK");
        EXPECT_EQ(ok->GetDlgCtrlID(), IDOK);
        EXPECT_EQ(ok->GetParent(), &d);
        CRect r;
        ok->GetClientRect(&r);
        // 43 units make 64.5 pixels, rounded to 65, and 14 make 22.75, rounded to 23.
        EXPECT_EQ(r, (CRect{0, 0, 65, 23}));  // 43 x 14 units
        // An id that no control in the template has gives null.
        EXPECT_EQ(d.GetDlgItem(77), nullptr);
        d.EndDialog(IDOK);
    });
}

}  // namespace
