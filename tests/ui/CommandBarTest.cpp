// The application window's bars: the command bar's menu, combo box and tool bar buttons send
// their commands to the window's table, "ok" ends it with IDOK, and everything is drawn at device
// resolution, so a zoomed window is the zoom-1 picture with every pixel a crisp square.
#include <gtest/gtest.h>

#include <set>

#include "UiTestSupport.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/Resources.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

constexpr unsigned kMenu = 9101;
constexpr unsigned kToolBar = 9102;
const COLORREF kPictureColors[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220)};

class BarDlg : public RecordingDlg {
  public:
    BarDlg() : RecordingDlg(kAppDialog) {}
    BOOL OnInitDialog() override {
        RecordingDlg::OnInitDialog();
        m_bCreated = m_bar.Create(this);
        EXPECT_TRUE(m_bar.InsertMenuBar(kMenu));
        EXPECT_TRUE(m_bar.InsertSeparator(6));
        m_pCombo = m_bar.InsertComboBox(55, CBS_DROPDOWNLIST | WS_VSCROLL, kComboId);
        for (const char16_t* item : {u"Hand", u"Pen", u"Eraser"}) m_pCombo->AddString(item);
        m_pCombo->SetCurSel(1);
        EXPECT_TRUE(m_bar.LoadToolBar(kToolBar));
        return TRUE;
    }
    CCommandBar m_bar;
    CComboBox* m_pCombo = nullptr;
    BOOL m_bCreated = FALSE;
};

class CommandBarTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kAppDialog, AppTemplate());
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46));
        MenuTemplate menu;
        menu.popups.push_back({u"@", {{kCmdA, u"Alpha"}, MenuItem::Separator(), {kCmdB, u"Beta"}}});
        RegisterMenu(kMenu, menu);
        ToolBarTemplate bar;
        bar.buttonWidth = 14;
        bar.buttonHeight = 15;
        bar.commands = {kCmdC, kCmdA, kCmdB};
        bar.pictures = Surface(42, 15);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 42; ++x)
                bar.pictures.row(y)[x] = (x % 14 < 2) ? kKeyPixel : ToPixel(kPictureColors[x / 14]);
        RegisterToolBar(kToolBar, bar);
    }
};

TEST_F(CommandBarTest, BarCommandsReachTheWindowsTable) {
    BarDlg dlg;
    int comboWhenNotified = -1;
    dlg.m_onCommand = [&](RecordingDlg&, UINT id) {
        if (id == CBN_SELCHANGE) comboWhenNotified = dlg.m_pCombo->GetCurSel();
    };
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
        EXPECT_TRUE(uitest::PressToolBarButton(d, 0));
        EXPECT_TRUE(uitest::PressToolBarButton(d, 2));
        EXPECT_TRUE(uitest::ChooseMenuItem(d, kCmdB));
        EXPECT_TRUE(uitest::ChooseCommandBarComboItem(d, 2));
        EXPECT_FALSE(uitest::PressToolBarButton(d, 3));
        uitest::ProcessEvents();
        EXPECT_TRUE(uitest::PressTaskBarOk(d));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dlg.m_bCreated);
    EXPECT_EQ(dlg.m_commands, (std::vector<UINT>{kCmdC, kCmdB, kCmdB, CBN_SELCHANGE}));
    EXPECT_EQ(comboWhenNotified, 2);
    EXPECT_EQ(dlg.m_pCombo->GetCurSel(), CB_ERR);  // the bar's combo box went with the window
}

TEST_F(CommandBarTest, OnlyAnApplicationWindowHasACommandBar) {
    RecordingDlg dlg(kPlainDialog);
    CCommandBar bar;
    dlg.m_onInit = [&](RecordingDlg& d) {
        EXPECT_FALSE(bar.Create(&d));
        EXPECT_EQ(bar.InsertComboBox(55, CBS_DROPDOWNLIST, kComboId), nullptr);
        d.EndDialog(IDOK);
    };
    dlg.DoModal();
}

// An open list keeps the keys it works with (up, down, Enter, Escape); any other key closes it
// without a choice and reaches the window, as if the list had not been open.
TEST_F(CommandBarTest, KeysTheOpenListHasNoUseForReachTheWindow) {
    BarDlg dlg;
    RunModal(dlg, [&](CDialog& d) {
        ASSERT_TRUE(uitest::OpenCommandBarCombo(d));
        ASSERT_TRUE(uitest::PressKey(d, VK_DOWN));
        EXPECT_TRUE(uitest::CommandBarListIsOpen(d)) << "the list takes its own keys";
        ASSERT_TRUE(uitest::PressKey(d, 'Z', MK_CONTROL));
        EXPECT_FALSE(uitest::CommandBarListIsOpen(d));
        ASSERT_TRUE(uitest::OpenCommandBarCombo(d));
        ASSERT_TRUE(uitest::InjectKey(d, VK_NEXT, true));
        EXPECT_FALSE(uitest::CommandBarListIsOpen(d));
        uitest::ProcessEvents();
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.m_keys, (std::vector<KeyEvent>{{WM_KEYDOWN, 'Z', 1, 0},
                                                 {WM_KEYUP, 'Z', 1, KF_UP | KF_REPEAT},
                                                 {WM_KEYDOWN, VK_NEXT, 1, 0}}));
    EXPECT_EQ(dlg.m_keyModifiers, (std::vector<UINT>{MK_CONTROL, MK_CONTROL, 0}));
    EXPECT_TRUE(dlg.m_commands.empty()) << "a list closed by a key chose nothing";
    EXPECT_EQ(dlg.m_pCombo->GetCurSel(), CB_ERR);
}

// What the host window shows at the zoom, with its first paint done.
Surface ShowAtZoom(int zoom) {
    uitest::SetZoom(zoom);
    BarDlg dlg;
    dlg.m_onPaint = [](CDC& dc) { dc.PatBlt(0, 0, 240, 268, WHITENESS); };
    Surface host(0, 0);
    RunModal(dlg, [&](CDialog& d) {
        host = uitest::GrabHostWindow(d);
        d.EndDialog(IDOK);
    });
    return host;
}

TEST_F(CommandBarTest, ZoomedWindowIsTheDevicePictureInCrispSquares) {
    const Surface device = ShowAtZoom(1);
    ASSERT_EQ(device.width(), 240);
    ASSERT_EQ(device.height(), 320);
    const Surface zoomed = ShowAtZoom(3);
    ASSERT_EQ(zoomed.width(), 720);
    ASSERT_EQ(zoomed.height(), 960);
    int mismatches = 0;
    for (int y = 0; y < zoomed.height(); ++y)
        for (int x = 0; x < zoomed.width(); ++x)
            if (zoomed.at(x, y) != device.at(x / 3, y / 3)) ++mismatches;
    EXPECT_EQ(mismatches, 0);

    // The tool bar's pictures are in the command bar, their magenta left out.
    std::set<Pixel> bar;
    for (int y = 294; y < 320; ++y)
        for (int x = 0; x < 240; ++x) bar.insert(device.at(x, y));
    for (COLORREF c : kPictureColors) EXPECT_TRUE(bar.count(ToPixel(c))) << std::hex << c;
    EXPECT_FALSE(bar.count(kKeyPixel));
}

TEST_F(CommandBarTest, ABarChangePresentsThatBarAloneAndTheHostShowsTheWholeWindow) {
    using Paints = std::vector<std::vector<CRect>>;
    for (const int z : {1, 3}) {
        SCOPED_TRACE(z);
        uitest::SetZoom(z);
        BarDlg dlg;
        RunModal(dlg, [&](CDialog& d) {
            uitest::ProcessEvents();
            uitest::PaintWatch watch(d);
            dlg.m_pCombo->SetCurSel(2);  // a new selector item
            uitest::ProcessEvents();
            const CRect commandBar{0, 294 * z, 240 * z, 320 * z};
            EXPECT_EQ(watch.Paints(), (Paints{{commandBar}}));
            EXPECT_TRUE(SamePixels(uitest::ReadPresented(d), uitest::RenderWholeWindow(d)));

            // "ok" pressed, then dragged off it and let go over the page: the task bar alone,
            // once lit and once not, and no command.
            watch.Clear();
            const int okX = 223 * z, okY = 12 * z - 26 * z;  // the middle of "ok"
            uitest::InjectMouse(d, uitest::Stylus::Down, okX, okY);
            uitest::ProcessEvents();
            uitest::InjectMouse(d, uitest::Stylus::Move, 100 * z, 100 * z);
            uitest::ProcessEvents();
            uitest::InjectMouse(d, uitest::Stylus::Up, 100 * z, 100 * z);
            uitest::ProcessEvents();
            const CRect taskBar{0, 0, 240 * z, 26 * z};
            EXPECT_EQ(watch.Paints(), (Paints{{taskBar}, {taskBar}}));
            EXPECT_TRUE(SamePixels(uitest::ReadPresented(d), uitest::RenderWholeWindow(d)));
            EXPECT_TRUE(dlg.m_commands.empty());
            EXPECT_TRUE(dlg.m_stylus.empty());
            d.EndDialog(IDOK);
        });
    }
}

}  // namespace

// An open list is a window of the screen over the page: a press anywhere else on the screen only
// closes it (the page takes no stroke, nothing is chosen), and a press that opened it drags on in
// it, as a desktop's pop-up takes the pointer.
TEST_F(CommandBarTest, AnOpenListTakesThePressThatOpenedItAndAPressElsewhereOnlyClosesIt) {
    BarDlg dlg;
    RunModal(dlg, [&](CDialog& d) {
        ASSERT_TRUE(uitest::OpenCommandBarCombo(d));
        ASSERT_TRUE(uitest::TapScreen(CPoint{200, 60}));
        EXPECT_FALSE(uitest::CommandBarListIsOpen(d)) << "a tap on the page closed the list";
        EXPECT_TRUE(dlg.m_stylus.empty()) << "and drew nothing";
        EXPECT_EQ(dlg.m_pCombo->GetCurSel(), 1);
        ASSERT_TRUE(uitest::DragToMenuItem(d, kCmdB));
        uitest::ProcessEvents();
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.m_commands, (std::vector<UINT>{kCmdB}));
}
