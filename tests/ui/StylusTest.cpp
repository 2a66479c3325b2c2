// The stylus is the host's left button or a tablet pen on the client area, in client pixels (host
// pixels divided by the zoom, rounded down), with MK_LBUTTON while it is held. The window does not
// capture it: what happens outside the client area is not delivered. Keys arrive as virtual keys.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "UiTestSupport.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/Window.h"

namespace {

using uitest::Stylus;

class StylusTest : public UiTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kAppDialog, AppTemplate());
        uitest::SetZoom(GetParam());
    }
};

TEST_P(StylusTest, MapsHostPixelsToClientPixelsAndDropsWhatIsOutside) {
    const int z = GetParam();
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        auto at = [&](Stylus action, int hx, int hy) { uitest::InjectMouse(d, action, hx, hy); };
        at(Stylus::Down, 7 * z + z - 1, 4 * z);  // last host pixel of client pixel 7
        at(Stylus::Move, 30 * z, 31 * z + z / 2);
        at(Stylus::Move, -1, 10 * z);                // left of the client area
        at(Stylus::Move, 10 * z, 268 * z);           // over the command bar
        at(Stylus::Move, 10 * z, -1);                // over the task bar
        at(Stylus::Move, 239 * z, 267 * z + z - 1);  // the last client pixel
        at(Stylus::Up, 240 * z, 5 * z);              // released outside
        at(Stylus::Move, 50 * z, 50 * z);            // no button held: no move
        at(Stylus::Down, 0, 0);
        at(Stylus::Up, 1 * z, 2 * z);
        d.EndDialog(IDOK);
    });
    const std::vector<StylusEvent> expected{
        {WM_LBUTTONDOWN, MK_LBUTTON, {7, 4}},
        {WM_MOUSEMOVE, MK_LBUTTON, {30, 31}},
        {WM_MOUSEMOVE, MK_LBUTTON, {239, 267}},
        {WM_LBUTTONDOWN, MK_LBUTTON, {0, 0}},
        {WM_LBUTTONUP, 0, {1, 2}},
    };
    EXPECT_EQ(dlg.m_stylus, expected);
}

TEST_P(StylusTest, PressStartedOnABarIsNotTheStylus) {
    const int z = GetParam();
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        uitest::InjectMouse(d, Stylus::Down, 200 * z, 270 * z);  // empty part of the command bar
        uitest::InjectMouse(d, Stylus::Move, 100 * z, 100 * z);
        uitest::InjectMouse(d, Stylus::Up, 100 * z, 100 * z);
        uitest::InjectMouse(d, Stylus::Down, 20 * z, -3 * z);  // the task bar's caption
        uitest::InjectMouse(d, Stylus::Up, 20 * z, 3 * z);
        d.EndDialog(IDOK);
    });
    EXPECT_TRUE(dlg.m_stylus.empty());
}

TEST_P(StylusTest, APenTabletFollowsTheSameRulesAndMarksTheStrokesOfItsEraserEnd) {
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        auto pen = [&](Stylus action, int x, int y, bool eraser) {
            EXPECT_TRUE(uitest::InjectTablet(d, action, CPoint{x, y}, eraser));
        };
        pen(Stylus::Move, 5, 5, false);  // hovering: not touching
        pen(Stylus::Down, 7, 4, false);
        pen(Stylus::Move, 30, 31, false);
        pen(Stylus::Move, 10, 280, false);  // over the command bar
        pen(Stylus::Up, 30, 31, false);
        pen(Stylus::Down, 50, 60, true);
        pen(Stylus::Move, 55, 61, true);
        pen(Stylus::Up, 56, 62, true);
        pen(Stylus::Down, 1, 2, false);  // the next stroke of the tip is the pen's again
        pen(Stylus::Up, 1, 2, false);
        pen(Stylus::Down, 100, 272, true);  // a press on the command bar is not the stylus
        pen(Stylus::Move, 100, 100, true);
        pen(Stylus::Up, 100, 100, true);
        d.EndDialog(IDOK);
    });
    const std::vector<StylusEvent> expected{
        {WM_LBUTTONDOWN, MK_LBUTTON, {7, 4}},
        {WM_MOUSEMOVE, MK_LBUTTON, {30, 31}},
        {WM_LBUTTONUP, 0, {30, 31}},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_ERASER, {50, 60}},
        {WM_MOUSEMOVE, MK_LBUTTON | MK_ERASER, {55, 61}},
        {WM_LBUTTONUP, MK_ERASER, {56, 62}},
        {WM_LBUTTONDOWN, MK_LBUTTON, {1, 2}},
        {WM_LBUTTONUP, 0, {1, 2}},
    };
    EXPECT_EQ(dlg.m_stylus, expected);
}

INSTANTIATE_TEST_SUITE_P(Zoom, StylusTest, ::testing::Values(1, 3));

class KeyTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kAppDialog, AppTemplate());
    }
};

TEST_F(KeyTest, HostKeysArriveAsVirtualKeys) {
    const std::pair<int, UINT> keys[] = {{Qt::Key_Left, VK_LEFT},
                                         {Qt::Key_Up, VK_UP},
                                         {Qt::Key_Right, VK_RIGHT},
                                         {Qt::Key_Down, VK_DOWN},
                                         {Qt::Key_Home, VK_HOME},
                                         {Qt::Key_End, VK_END},
                                         {Qt::Key_PageUp, VK_PRIOR},
                                         {Qt::Key_PageDown, VK_NEXT},
                                         {Qt::Key_Return, VK_RETURN},
                                         {Qt::Key_Enter, VK_RETURN},
                                         {Qt::Key_Escape, VK_ESCAPE},
                                         {Qt::Key_Space, VK_SPACE},
                                         {Qt::Key_Equal, VK_OEM_PLUS},
                                         {Qt::Key_Plus, VK_OEM_PLUS},
                                         {Qt::Key_Minus, VK_OEM_MINUS},
                                         {Qt::Key_A, 0x41},
                                         {Qt::Key_Z, 0x5A},
                                         {Qt::Key_7, 0x37}};
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        QWidget* host = d.m_hWnd->widget();
        for (const auto& [qtKey, vk] : keys) {
            QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
            QCoreApplication::sendEvent(host, &press);
            QCoreApplication::sendEvent(host, &release);
        }
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(host, &repeat);
        QKeyEvent unknown(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(host, &unknown);
        d.EndDialog(IDOK);
    });
    std::vector<KeyEvent> expected;
    for (const auto& [qtKey, vk] : keys) {
        expected.push_back({WM_KEYDOWN, vk, 1, 0});
        expected.push_back({WM_KEYUP, vk, 1, KF_UP | KF_REPEAT});
    }
    expected.push_back({WM_KEYDOWN, VK_DOWN, 1, KF_REPEAT});
    EXPECT_EQ(dlg.m_keys, expected);
}

// The test hook types through the same table the host reads, so every key a test types arrives
// as itself, with the modifiers GetKeyState reports while it is handled.
TEST_F(KeyTest, TypedKeysArriveWithTheModifiersHeld) {
    const struct {
        UINT vk;
        UINT modifiers;
    } typed[] = {{VK_HOME, 0},
                 {VK_NEXT, 0},
                 {'Z', MK_CONTROL},
                 {'Z', MK_CONTROL | MK_SHIFT},
                 {'Y', MK_CONTROL},
                 {VK_OEM_PLUS, MK_CONTROL | MK_SHIFT},
                 {VK_OEM_MINUS, MK_CONTROL},
                 {'0', MK_CONTROL},
                 {VK_RETURN, MK_SHIFT},
                 {VK_ESCAPE, 0}};
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        for (const auto& t : typed) ASSERT_TRUE(uitest::InjectKey(d, t.vk, true, t.modifiers));
        d.EndDialog(IDOK);
    });
    std::vector<KeyEvent> keys;
    std::vector<UINT> modifiers;
    for (const auto& t : typed) {
        keys.push_back({WM_KEYDOWN, t.vk, 1, 0});
        modifiers.push_back(t.modifiers);
    }
    EXPECT_EQ(dlg.m_keys, keys);
    EXPECT_EQ(dlg.m_keyModifiers, modifiers);
}

// A wheel's notch is one message; a touchpad's small steps make one once they add up to a
// notch, and a turn the other way starts the count afresh.
TEST_F(KeyTest, WheelStepsAddUpToNotches) {
    const struct {
        const char* what;
        std::vector<int> steps;
        std::vector<short> sent;
    } cases[] = {
        {"a notch each way", {-120, 120}, {-120, 120}},
        {"three notches at once", {-360}, {-360}},
        {"touchpad steps", {-40, -40, -39, -1, -30}, {-120}},
        {"a remainder carried", {100, 30, 110}, {120, 120}},
        {"a turn back starts afresh", {-80, 40, 80}, {120}},
        {"a sideways turn", {0}, {}},
    };
    for (const auto& c : cases) {
        RecordingDlg dlg(kAppDialog);
        RunModal(dlg, [&](CDialog& d) {
            for (int step : c.steps) ASSERT_TRUE(uitest::InjectWheel(d, step));
            d.EndDialog(IDOK);
        });
        std::vector<std::pair<UINT, short>> expected;
        for (short delta : c.sent) expected.emplace_back(0u, delta);
        EXPECT_EQ(dlg.m_wheel, expected) << c.what;
    }
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        ASSERT_TRUE(uitest::InjectWheel(d, -120, MK_CONTROL));
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.m_wheel, (std::vector<std::pair<UINT, short>>{{MK_CONTROL, -120}}));
}

}  // namespace
