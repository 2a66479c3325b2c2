// The one screen window: every device window is drawn inside it at its place on the device screen,
// a modal window takes the input of the windows below it (their controls included), what a
// closing window covered shows again, and the screen's pixels are its windows composed in order
// over the desktop's picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiTestSupport.h"
#include "platform/gdi/CBrush.h"
#include "platform/ui/Resources.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using uitest::DeviceWindow;

class ScreenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        const DlgItemTemplate ok = Control(ControlKind::PushButton, IDOK, u"OK", 7, 25, 43, 14,
                                           BS_DEFPUSHBUTTON | WS_TABSTOP);
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46, {ok}));
        RegisterDialogTemplate(kAppDialog, AppTemplate());
        // A desktop picture no window draws: stripes of two colours, one per row.
        Surface desktop(240, 320);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) desktop.row(y)[x] = y % 2 ? 0xFF203040u : 0xFF90A0B0u;
        SetDesktopPicture(desktop);
        m_desktop = desktop;
    }
    void TearDown() override {
        uitest::WhenMessageBoxRuns({});
        SetDesktopPicture(Surface(240, 320));
        UiTest::TearDown();
    }

    // The shown windows, bottom first.
    static std::vector<DeviceWindow> Shown() {
        std::vector<DeviceWindow> shown;
        for (const DeviceWindow& w : uitest::ListDeviceWindows())
            if (w.shown) shown.push_back(w);
        return shown;
    }

    // What the screen must show: the desktop's picture at the zoom, and over it each shown window
    // as it draws itself, bottom first, at its place.
    Surface Composed(int zoom) const {
        Surface out(240 * zoom, 320 * zoom);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) out.row(y)[x] = m_desktop.at(x / zoom, y / zoom);
        const std::vector<DeviceWindow> all = uitest::ListDeviceWindows();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!all[i].shown) continue;
            const Surface window = uitest::GrabDeviceWindow(i);
            for (int y = 0; y < window.height(); ++y)
                for (int x = 0; x < window.width(); ++x) {
                    const int sx = all[i].host.left + x, sy = all[i].host.top + y;
                    if (out.contains(sx, sy)) out.row(sy)[sx] = window.at(x, y);
                }
        }
        return out;
    }

    Surface m_desktop{0, 0};
};

TEST_F(ScreenTest, TheWindowListFollowsASessionOfNestedModalWindows) {
    RecordingDlg app(kAppDialog);
    RecordingDlg plain(kPlainDialog, &app);
    SetMessageBoxAnswerer({});
    std::vector<std::vector<DeviceWindow>> seen;
    int answer = 0;
    RunModal(app, [&](CDialog&) {
        seen.push_back(Shown());
        uitest::WhenDialogRuns(kPlainDialog, [&](CDialog& d) {
            seen.push_back(Shown());
            uitest::WhenMessageBoxRuns([&](const MessageBoxRequest&) {
                seen.push_back(Shown());
                uitest::PressMessageBoxButton(IDNO);
            });
            answer = MessageBox(u"Sure?", u"Confirm", MB_YESNO | MB_ICONQUESTION);
            seen.push_back(Shown());
            d.EndDialog(IDOK);
        });
        EXPECT_EQ(plain.DoModal(), IDOK);
        seen.push_back(Shown());
        app.EndDialog(IDOK);
    });
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(seen.size(), 5u);
    const auto titles = [](const std::vector<DeviceWindow>& windows) {
        std::vector<std::u16string> out;
        for (const DeviceWindow& w : windows) out.push_back(w.title);
        return out;
    };
    using Titles = std::vector<std::u16string>;
    EXPECT_EQ(titles(seen[0]), (Titles{u"Skrivo 1.03"}));
    EXPECT_EQ(titles(seen[1]), (Titles{u"Skrivo 1.03", u"Plain"}));
    EXPECT_EQ(titles(seen[2]), (Titles{u"Skrivo 1.03", u"Plain", u"Confirm"}));
    EXPECT_EQ(titles(seen[3]), titles(seen[1]));
    EXPECT_EQ(titles(seen[4]), titles(seen[0]));

    // The application window fills the screen; a dialog is centred on it, at least the screen's
    // width; a box is centred over the dialog it stands over, inside the screen.
    const std::vector<DeviceWindow>& all = seen[2];
    EXPECT_EQ(all[0].rect, (CRect{0, 0, 240, 320}));
    EXPECT_EQ(all[1].rect, (CRect{0, 122, 240, 197}));
    const CRect box = all[2].rect;
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, 240);
    EXPECT_LE(std::abs((box.left + box.right) - 240), 2);
    EXPECT_LE(std::abs((box.top + box.bottom) - (122 + 197)), 2);
    for (const DeviceWindow& w : all) EXPECT_TRUE(w.modal) << "every one of them runs modally";
}

TEST_F(ScreenTest, AModalWindowTakesTheInputOfEveryWindowBelowItControlsIncluded) {
    RecordingDlg app(kAppDialog);
    RecordingDlg plain(kPlainDialog, &app);
    SetMessageBoxAnswerer({});
    // A point of the plain dialog's OK button (units 7, 25 to 50, 39) left of where a box of two
    // buttons reaches, and a point of the page that no window above it covers.
    const CPoint okButton{13, 122 + 48};
    const CPoint page{5, 60};
    bool endedUnderTheBox = true;
    bool appTookTheTap = true;
    RunModal(app, [&](CDialog&) {
        uitest::WhenDialogRuns(kPlainDialog, [&](CDialog& d) {
            uitest::WhenMessageBoxRuns([&](const MessageBoxRequest&) {
                const CRect box = Shown().back().rect;
                EXPECT_LT(okButton.x, box.left) << "the box covers the point to tap";
                EXPECT_TRUE(uitest::TapScreen(okButton));
                uitest::ProcessEvents();
                endedUnderTheBox = uitest::RunEnded(d);
                EXPECT_FALSE(uitest::InjectKey(d, VK_RETURN, true)) << "no key either";
                EXPECT_TRUE(uitest::PressMessageBoxButton(IDYES));
            });
            MessageBox(u"?", u"Confirm", MB_YESNO);
            uitest::WhenMessageBoxRuns({});
            EXPECT_TRUE(uitest::TapScreen(page));
            uitest::ProcessEvents();
            appTookTheTap = !app.m_stylus.empty();
            // With the box gone the same tap works the button.
            EXPECT_TRUE(uitest::TapScreen(okButton));
        });
        EXPECT_EQ(plain.DoModal(), IDOK);
        EXPECT_TRUE(uitest::TapScreen(page));
        uitest::ProcessEvents();
        app.EndDialog(IDOK);
    });
    EXPECT_FALSE(endedUnderTheBox);
    EXPECT_FALSE(appTookTheTap);
    EXPECT_EQ(app.m_stylus, (std::vector<StylusEvent>{{WM_LBUTTONDOWN, MK_LBUTTON, {5, 34}},
                                                      {WM_LBUTTONUP, 0, {5, 34}}}));
}

TEST_F(ScreenTest, WhatAClosingDialogCoveredShowsWhatTheWindowBelowHoldsNow) {
    uitest::SetZoom(2);
    RecordingDlg app(kAppDialog);
    RecordingDlg plain(kPlainDialog, &app);
    int paintsBeforeClosing = 0;
    int paintsAfterClosing = 0;
    Surface underTheDialog(0, 0);
    Surface afterClosing(0, 0);
    RunModal(app, [&](CDialog&) {
        uitest::WhenDialogRuns(kPlainDialog, [&](CDialog& d) {
            // Drawn on the application window under the dialog while the dialog is up.
            CDC* dc = app.GetDC();
            CBrush blue(RGB(0, 0, 255));
            CBrush* was = dc->SelectObject(&blue);
            dc->PatBlt(0, 100, 240, 60, PATCOPY);
            dc->SelectObject(was);
            app.ReleaseDC(dc);
            uitest::ProcessEvents();
            underTheDialog = uitest::ReadScreenWindow();
            EXPECT_TRUE(SamePixels(underTheDialog, Composed(2)));
            paintsBeforeClosing = uitest::PaintCount(app);
            d.EndDialog(IDOK);
        });
        plain.DoModal();
        uitest::ProcessEvents();
        afterClosing = uitest::ReadScreenWindow();
        paintsAfterClosing = uitest::PaintCount(app);
        EXPECT_TRUE(SamePixels(afterClosing, Composed(2)));
        app.EndDialog(IDOK);
    });
    // Screen row 150 (page row 124) lies under the dialog (rows 122 to 196) and in the band.
    const int x = 100 * 2, y = 150 * 2;
    ASSERT_EQ(afterClosing.width(), 480);
    EXPECT_NE(underTheDialog.at(x, y), 0xFF0000FFu) << "the dialog covered the band";
    EXPECT_EQ(afterClosing.at(x, y), 0xFF0000FFu) << "the band shows once the dialog is gone";
    EXPECT_GT(paintsAfterClosing, paintsBeforeClosing) << "and the window is told to paint";
}

TEST_F(ScreenTest, TheScreenIsItsWindowsComposedInOrderOverTheDesktop) {
    uitest::SetZoom(2);
    // A dialog alone, as the first start's About box stands before the note window shows: the
    // desktop's picture around it.
    RecordingDlg alone(kPlainDialog);
    RunModal(alone, [&](CDialog& d) {
        uitest::ProcessEvents();
        EXPECT_TRUE(SamePixels(uitest::ReadScreenBackground(), m_desktop));
        const Surface shown = uitest::ReadScreenWindow();
        EXPECT_TRUE(SamePixels(shown, Composed(2)));
        EXPECT_EQ(shown.at(10, 10), m_desktop.at(5, 5)) << "the desktop above the dialog";
        d.EndDialog(IDOK);
    });
    // Three deep: the application window, a dialog and a box.
    RecordingDlg app(kAppDialog);
    RecordingDlg plain(kPlainDialog, &app);
    SetMessageBoxAnswerer({});
    bool composed = false;
    RunModal(app, [&](CDialog&) {
        uitest::WhenDialogRuns(kPlainDialog, [&](CDialog& d) {
            uitest::WhenMessageBoxRuns([&](const MessageBoxRequest&) {
                uitest::ProcessEvents();
                ASSERT_EQ(Shown().size(), 3u);
                composed = SamePixels(uitest::ReadScreenWindow(), Composed(2));
                uitest::PressMessageBoxButton(IDOK);
            });
            MessageBox(u"The disk is full.", u"Skrivo", MB_OK | MB_ICONEXCLAMATION);
            d.EndDialog(IDOK);
        });
        plain.DoModal();
        app.EndDialog(IDOK);
    });
    EXPECT_TRUE(composed);
}

}  // namespace
