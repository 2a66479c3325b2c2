// "Setting..." from the note window: the paper retinted at the new opacity, the page number in
// the new corner, and the pages following a new save folder, whole or not at all.
#include <filesystem>

#include <algorithm>

#include "browser/CFolderDlg.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Folder.h"
#include "platform/registry/CRegKey.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"
#include "settings/CSettingsDlg.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

constexpr Pixel kBlack = ToPixel(RGB(0, 0, 0));

class SettingsCommandTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        NoteWindowTest::SetUp();
        MarkNotFirstStart();
    }
    // Runs "Setting..." with the action done in the dialog before OK.
    static void Settings(CNoteDlg& dlg, const std::function<void(CSettingsDlg&)>& action) {
        uitest::WhenDialogRuns(IDD_SETTINGS, [action](CDialog& d) {
            action(static_cast<CSettingsDlg&>(d));
            ASSERT_TRUE(uitest::PressButton(d, IDOK));
        });
        ASSERT_TRUE(uitest::ChooseMenuItem(dlg, ID_SETTINGS));
        uitest::ProcessEvents();
    }
    static void Tap(CNoteDlg& dlg, int x, int y) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{x, y}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{x, y}));
    }
    // Three saved pages, page k inked at (k, 0); ends on the last.
    static void MakePages(CNoteDlg& dlg) {
        for (int page = 0; page < 3; ++page) {
            if (page > 0) uitest::SendCommand(dlg, ID_NEW_NOTE);
            Tap(dlg, page, 0);
        }
        uitest::SendCommand(dlg, ID_FIRST_PAGE);
    }
    static std::vector<std::string> NoteFiles(const std::filesystem::path& folder) {
        std::vector<std::string> out;
        if (!std::filesystem::is_directory(folder)) return out;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Which pages, first to last, have their own dot: page k is inked at (k, 0).
    static std::vector<int> InkedPages(CNoteDlg& dlg) {
        std::vector<int> out;
        for (int i = 0; i < dlg.GetBook()->GetCount(); ++i) {
            const CInkCanvas* canvas = dlg.GetBook()->GoToPage(i);
            const Surface& ink = *const_cast<CInkCanvas*>(canvas)->GetInkDC()->GetSurface();
            for (int x = 0; x < 3; ++x)
                if (ink.at(x, 0) != kKeyPixel) out.push_back(x);
        }
        return out;
    }
    std::filesystem::path HostNewFolder() const { return m_root / "Elsewhere" / "Skrivo Doc"; }
    // In the Setting dialog: "...", then the top-level folder of that name chosen in the browser
    // (none for an empty name) and OK.
    static void BrowseTo(CSettingsDlg& settings, const std::u16string& name) {
        uitest::WhenDialogRuns(IDD_BROWSE, [name](CDialog& d) {
            auto& browser = static_cast<CFolderDlg&>(d);
            const HTREEITEM root = browser.m_tree.GetRootItem();
            EXPECT_TRUE(uitest::TapTreeButton(browser, IDC_FOLDER_TREE, root));
            for (HTREEITEM item = browser.m_tree.GetChildItem(root); item != nullptr;
                 item = browser.m_tree.GetNextSiblingItem(item))
                if (browser.m_tree.GetItemText(item) == name) {
                    EXPECT_TRUE(uitest::TapTreeItem(browser, IDC_FOLDER_TREE, item));
                }
            EXPECT_TRUE(uitest::PressButton(browser, IDOK));
        });
        EXPECT_TRUE(uitest::PressButton(settings, IDC_BROWSE));
        uitest::ProcessEvents();
    }
};

const std::u16string kNewFolder = u"\\Elsewhere\\Skrivo Doc";

// Three pages in the folder of a running window, which holds the folder's lock file as well.
const std::vector<std::string> kThreePages = {"note.info", "notefile0.dat", "notefile1.dat",
                                              "notefile2.dat", "notelock.dat"};

TEST_F(SettingsCommandTest, OpacityZeroLeavesThePaperAsTheCapturedScreen) {
    Surface desktop(240, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) desktop.row(y)[x] = ToPixel(RGB(x, y % 256, (x * y) % 256));
    SetDesktopPicture(desktop);
    RunNoteWindow([&](CNoteDlg& dlg) {
        Settings(dlg, [](CSettingsDlg& d) { uitest::DragSlider(d, IDC_OPACITY_SLIDER, 0); });
        EXPECT_EQ(dlg.GetPaper()->GetOpacity(), 0);
        const Surface screen = uitest::ReadScreen(dlg);
        int wrong = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                wrong += screen.at(x, y) != desktop.at(x, y + 26);
        EXPECT_EQ(wrong, 0);
    });
    int opacity = -1;
    ASSERT_TRUE(ReadStoredInt(u"opacity", &opacity));
    EXPECT_EQ(opacity, 0);
}

TEST_F(SettingsCommandTest, TheNextPageNumberGoesToTheNewCorner) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        Settings(dlg, [](CSettingsDlg& d) { uitest::ChooseComboItem(d, IDC_PAGENO_COMBO, 3); });
        uitest::SendCommand(dlg, ID_NEXT_PAGE);
        const Surface screen = uitest::ReadScreen(dlg);
        // The box's outline at the bottom right, none at the top left.
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(screen.at(210 + i, 238), kBlack) << i;
            EXPECT_EQ(screen.at(239, 238 + i), kBlack) << i;
            EXPECT_NE(screen.at(i, 0), kBlack) << i;
        }
    });
}

TEST_F(SettingsCommandTest, ANewFolderTakesThePagesAndTheNextStartOpensThemThere) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        ASSERT_TRUE(Folder::Create(u"\\Elsewhere"));
        Settings(dlg, [](CSettingsDlg& d) { BrowseTo(d, u"Elsewhere"); });
        EXPECT_EQ(dlg.GetBook()->GetFolder(), kNewFolder);
        EXPECT_TRUE(NoteFiles(HostSaveFolder()).empty());
        EXPECT_EQ(NoteFiles(HostNewFolder()), kThreePages);
        // Setting the same folder again moves nothing.
        FileFaults::Reset();
        Settings(dlg, [](CSettingsDlg&) {});
        EXPECT_EQ(FileFaults::RenameCount(), 0);
    });
    EXPECT_EQ(CAppSettings().ReadSavePath(), kNewFolder);
    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_EQ(dlg.GetBook()->GetFolder(), kNewFolder);
        EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2}));
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SettingsCommandTest, AMoveThatFailsPartWayLeavesEverythingWhereItWas) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        ASSERT_TRUE(Folder::Create(u"\\Elsewhere"));
        Settings(dlg, [](CSettingsDlg& d) {
            BrowseTo(d, u"Elsewhere");
            FileFaults::Reset();
            FileFaults::FailRename(3);  // after the record and the first page
        });
        FileFaults::Reset();
        EXPECT_EQ(dlg.GetBook()->GetFolder(), u"\\My documents\\Skrivo Doc");
        EXPECT_EQ(NoteFiles(HostSaveFolder()), kThreePages);
        EXPECT_TRUE(NoteFiles(HostNewFolder()).empty());
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].text.find(kNewFolder), std::u16string::npos);
        EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2}));
    });
    EXPECT_EQ(CAppSettings().ReadSavePath(), u"\\My documents\\Skrivo Doc");
    RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2})); });
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(SettingsCommandTest, ASavePathThatIsNoDevicePathKeepsThePagesInTheDefaultFolder) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        // OK in the browser with no folder chosen: "Skrivo Doc" alone.
        Settings(dlg, [](CSettingsDlg& d) { BrowseTo(d, {}); });
        EXPECT_EQ(dlg.GetBook()->GetFolder(), u"\\My documents\\Skrivo Doc");
        EXPECT_EQ(NoteFiles(HostSaveFolder()), kThreePages);
        EXPECT_FALSE(std::filesystem::exists(m_root / "Skrivo Doc"));
    });
    RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2})); });
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
