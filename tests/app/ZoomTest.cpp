// The zoom while the note window runs, on a desktop of 1920 x 1200 at the pixel ratio this
// program is built for (1 or 2; its main sets up the screen): Ctrl+=, Ctrl++ and Ctrl+- step
// from crisp zoom to crisp zoom up to the largest that fits, Ctrl+0 goes back to the default,
// the window resizes about its centre and shows the same page with every page pixel a square of
// whole display pixels, later dialogs open at the zoom, and the zoom is kept for the next start,
// where SKRIVO_ZOOM still wins.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "platform/ui/UiTest.h"
#include "platform/ui/qt/Window.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"
#include "tests/support/SavedEnvironment.h"

#ifndef SKRIVO_TEST_RATIO
#error "SKRIVO_TEST_RATIO: the screen's device pixel ratio the test is built for"
#endif

namespace {

constexpr int kRatio = SKRIVO_TEST_RATIO;

class ZoomTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoteWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), double(kRatio));
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1920, 1200));
        unsetenv("SKRIVO_ZOOM");
        uitest::SetZoom(0);  // the program's own rule, as at a real start
        uitest::SetDesktopSettingsFile(m_base / "config" / "skrivo" / "desktop.conf");
    }
    void TearDown() override {
        uitest::SetDesktopSettingsFile({});
        uitest::SetZoom(1);
        NoteWindowTest::TearDown();
    }
    static int Zoom(CNoteDlg& dlg) { return uitest::DisplayScale(dlg) / kRatio; }
    // The window is 240 x 320 device pixels at the zoom, presented whole as a fresh present would
    // show it, and every page pixel is a square of whole display pixels of the screen's pixel.
    static void ExpectShownAtZoom(CNoteDlg& dlg, int zoom) {
        ASSERT_EQ(Zoom(dlg), zoom);
        const QWidget* host = dlg.m_hWnd->widget();
        EXPECT_EQ(host->size(), QSize(240 * zoom, 320 * zoom));
        uitest::ProcessEvents();
        const int s = zoom * kRatio;
        const Surface presented = uitest::ReadPresented(dlg);
        ASSERT_EQ(presented.width(), 240 * s);
        ASSERT_EQ(presented.height(), 320 * s);
        const Surface whole = uitest::RenderWholeWindow(dlg);
        EXPECT_TRUE(
            std::equal(presented.data(), presented.data() + 240 * s * 320 * s, whole.data()))
            << "what the host shows is a whole present";
        const Surface screen = uitest::ReadScreen(dlg);
        long wrong = 0;
        for (int y = 0; y < 268 * s; ++y)
            for (int x = 0; x < 240 * s; ++x)
                if (presented.at(x, 26 * s + y) != screen.at(x / s, y / s)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
    std::filesystem::path SettingsFile() const {
        return m_base / "config" / "skrivo" / "desktop.conf";
    }
};

}  // namespace

TEST_F(ZoomTest, KeysStepTheZoomAndTheWindowShowsTheSamePageCrisp) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        // Two thirds of 1200 rows hold the 320-row screen twice.
        ASSERT_NO_FATAL_FAILURE(ExpectShownAtZoom(dlg, 2));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{20, 30}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, CPoint{120, 200}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{120, 200}));
        const Surface page = uitest::ReadScreen(dlg);
        const QPoint centre = dlg.m_hWnd->widget()->window()->geometry().center();

        const struct {
            const char* what;
            UINT key;
            UINT modifiers;
            int zoom;
        } steps[] = {
            {"Ctrl+=", VK_OEM_PLUS, MK_CONTROL, 3},
            {"Ctrl++ past the largest that fits", VK_OEM_PLUS, MK_CONTROL | MK_SHIFT, 3},
            {"Ctrl+-", VK_OEM_MINUS, MK_CONTROL, 2},
            {"Ctrl+- again", VK_OEM_MINUS, MK_CONTROL, 1},
            {"Ctrl+- at the smallest", VK_OEM_MINUS, MK_CONTROL, 1},
            {"Ctrl+0", '0', MK_CONTROL, 2},
            {"= without Ctrl", VK_OEM_PLUS, 0, 2},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.what);
            ASSERT_TRUE(uitest::PressKey(dlg, s.key, s.modifiers));
            ASSERT_NO_FATAL_FAILURE(ExpectShownAtZoom(dlg, s.zoom));
            EXPECT_LE(
                (dlg.m_hWnd->widget()->window()->geometry().center() - centre).manhattanLength(), 1)
                << "resized about its centre";
            const Surface now = uitest::ReadScreen(dlg);
            EXPECT_TRUE(std::equal(page.data(), page.data() + 240 * 268, now.data()))
                << "the same page";
            EXPECT_EQ(dlg.GetBook()->GetCurrent(), 0);
        }
        // A dialog opened now opens at the window's zoom.
        ASSERT_TRUE(uitest::PressKey(dlg, VK_OEM_PLUS, MK_CONTROL));
        int aboutScale = 0;
        uitest::WhenDialogRuns(IDD_ABOUT, [&](CDialog& about) {
            aboutScale = uitest::DisplayScale(about);
            about.EndDialog(0);
        });
        ASSERT_TRUE(uitest::ChooseMenuItem(dlg, ID_ABOUT));
        uitest::ProcessEvents();
        EXPECT_EQ(aboutScale, 3 * kRatio);
    });
}

TEST_F(ZoomTest, TheZoomIsKeptForTheNextStartWhereSkrivoZoomStillWins) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_EQ(Zoom(dlg), 2);
        ASSERT_TRUE(uitest::PressKey(dlg, VK_OEM_PLUS, MK_CONTROL));
        ASSERT_EQ(Zoom(dlg), 3);
    });
    EXPECT_EQ(ReadHostFile(SettingsFile()), "[Desktop]\nzoom=3\n");
    // A new start: no zoom chosen in this run yet.
    uitest::SetZoom(0);
    RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(Zoom(dlg), 3); });
    {
        const SavedEnvironment saved({"SKRIVO_ZOOM"});
        setenv("SKRIVO_ZOOM", "1", 1);
        uitest::SetZoom(0);
        RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(Zoom(dlg), 1); });
    }
    EXPECT_EQ(ReadHostFile(SettingsFile()), "[Desktop]\nzoom=3\n") << "a start changes nothing";
    // A kept zoom larger than the desktop now holds comes back as the largest that fits.
    WriteHostFile(SettingsFile(), "[Desktop]\nzoom=9\n");
    uitest::SetZoom(0);
    RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(Zoom(dlg), 3); });
    // The handheld's registry has no zoom in it.
    EXPECT_EQ(ReadHostFile(m_registry).find("zoom"), std::string::npos);
}
