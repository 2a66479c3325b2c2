// The Setting dialog in its real modal loop: what it shows from the store, the value text at every
// paint of the slider, what OK stores and assigns, and that Cancel stores nothing.
#include "settings/CSettingsDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/CFolderDlg.h"
#include "platform/files/Folder.h"
#include "platform/registry/CRegKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"
#include "tests/dialogs/DialogTest.h"
#include "tests/support/RegValues.h"
#include "tests/support/TempDevice.h"

namespace {

// Works CSettingsDlg through simulated input while its modal loop runs, then compares the
// registry, the device's folders and the recorded message boxes with what the input should have
// caused. RunModal's callback acts on the live controls and copies what they show into locals,
// which are mostly checked after the loop has ended. Message boxes are answered by the fixture, so
// nothing waits for a user. Table tests call TearDown and SetUp themselves to give each row a
// fresh device, then plant values, and only then build the dialog.
const std::u16string kDefaultFolder = u"\\My documents\\Skrivo Doc";
const std::u16string kKey = u"Software\\tarvik\\lumo";

std::optional<Stored> Load(const std::u16string& name) {
    return QueryValue(HKEY_CURRENT_USER, kKey, name);
}
// Plants an integer without going through CAppSettings, lowest byte first: 35 is stored as 23 00
// 00 00 in hex. A failed ASSERT_EQ returns from this function only; the calling test carries on,
// marked as failed.
void StoreInt(const std::u16string& name, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, name, REG_BINARY,
                       {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
                        std::uint8_t(bits >> 24)}),
              RegResult::ok);
}

// Adds the UI side to the temporary device: the application and resources are set up once for the
// suite, while the message box hook is installed and removed around each test. SetUp and TearDown
// have to work repeatedly on one object, since the tests call them between rows.
class CSettingsDlgTest : public TempDeviceTest {
  protected:
    static void SetUpTestSuite() {
        uitest::EnsureApplication();
        RegisterResources();
    }
    void SetUp() override {
        // A fatal assertion in the base returns only from the base's own SetUp, so it has to be
        // passed on here to stop this one as well.
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        // Needed when a test calls SetUp again on the same object; otherwise the boxes of the
        // previous row would be counted with the next.
        boxes.clear();
        SetMessageBoxAnswerer([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            // Read when a box is shown, not when the hook is installed, so a test can still choose
            // its answer after SetUp.
            return answer;
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be gone before the object is.
        SetMessageBoxAnswerer({});
        TempDeviceTest::TearDown();
    }

    // What the dialog shows once it is up and painted.
    struct Shown {
        // The starting values differ from what the tests expect, -1 for no selection included
        // (corner and button start at -2), so a Shown that was never filled in cannot match by
        // accident.
        int position = -1;
        std::u16string opacityText;
        int corner = -2;
        std::u16string cornerText;
        std::u16string savePath;
        int button = -2;
        bool operator==(const Shown&) const = default;
    };
    // Pending events go first because the opacity text is written when the slider paints; read
    // earlier, the box could still lack its value.
    static Shown Look(CSettingsDlg& dlg) {
        uitest::ProcessEvents();
        Shown shown;
        shown.position = dlg.m_sliderOpacity.GetPos();
        shown.opacityText = dlg.GetDlgItem(IDC_OPACITY_TEXT)->GetWindowText();
        shown.corner = dlg.m_comboPageNoPos.GetCurSel();
        // With nothing selected the index is -1, which names no item, so the text is left empty.
        if (shown.corner >= 0) dlg.m_comboPageNoPos.GetLBText(shown.corner, shown.cornerText);
        shown.savePath = dlg.GetDlgItem(IDC_SAVE_PATH)->GetWindowText();
        shown.button = dlg.m_comboButton.GetCurSel();
        return shown;
    }

    // Buttons have their keys under HKEY_LOCAL_MACHINE, apart from the settings, with the
    // assignment in the unnamed value. The digit is made by adding to '0', so 3 gives 40C3 and n
    // must stay below 10.
    static std::optional<Stored> LoadButton(int n) {
        return QueryValue(HKEY_LOCAL_MACHINE,
                          u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C" + std::u16string(1, u'0' + n),
                          u"");
    }
    // Goes by whether a value exists, not by what it says, and lists the buttons in ascending
    // order.
    std::vector<int> AssignedButtons() const {
        std::vector<int> out;
        for (int n = 1; n <= 4; ++n)
            if (LoadButton(n)) out.push_back(n);
        return out;
    }

    std::vector<MessageBoxRequest> boxes;
    // The button the hook presses in each message box. SetUp does not reset it, so a choice made
    // for one row lasts until it is changed.
    int answer = IDYES;
};

// The corner list counts from 0 while the store counts from 1, so a stored 4 selects index 3,
// Bottom-Right. Values out of range show up as presets, because the dialog gets them through the
// settings readers. No button is selected on opening, whatever is stored.
TEST_F(CSettingsDlgTest, OpensWithWhatTheStoreReads) {
    const struct {
        const char* name;
        std::function<void()> store;
        Shown shown;
    } cases[] = {
        {"empty key", [] {}, {80, u": 80", 0, u"Top-Left", kDefaultFolder, -1}},
        {"stored values",
         [] {
             StoreInt(u"opacity", 35);
             StoreInt(u"pgnopos", 4);
             CAppSettings().WriteSavePath(u"\\A\\Skrivo Doc");
         },
         {35, u": 35", 3, u"Bottom-Right", u"\\A\\Skrivo Doc", -1}},
        {"values out of range",
         [] {
             StoreInt(u"opacity", 101);
             StoreInt(u"pgnopos", 0);
             CAppSettings().WriteSavePath(u"Skrivo Doc");
         },
         {80, u": 80", 0, u"Top-Left", kDefaultFolder, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays balanced with the framework's own calls: the first TearDown ends the SetUp made
        // before the test body, and the last SetUp is ended by the framework.
        TearDown();
        SetUp();
        // Runs before the dialog is built, so that it opens on these values.
        c.store();
        CSettingsDlg dlg;
        Shown shown;
        std::vector<std::u16string> corners, buttons;
        RunModal(dlg, [&](CDialog&) {
            shown = Look(dlg);
            for (int i = 0; i < dlg.m_comboPageNoPos.GetCount(); ++i)
                dlg.m_comboPageNoPos.GetLBText(i, corners.emplace_back());
            for (int i = 0; i < dlg.m_comboButton.GetCount(); ++i)
                dlg.m_comboButton.GetLBText(i, buttons.emplace_back());
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(corners, (std::vector<std::u16string>{u"Top-Left", u"Top-Right", u"Bottom-Left",
                                                        u"Bottom-Right"}));
        EXPECT_EQ(buttons, (std::vector<std::u16string>{u"Button 1", u"Button 2", u"Button 3",
                                                        u"Button 4"}));
    }
}

// The four texts are the value after a drag to 0, after a drag to 100, after a repaint that
// overwrites "typed", and the save path restored by that same repaint.
TEST_F(CSettingsDlgTest, ValueTextIsRefreshedAtEveryPaintOfTheSlider) {
    CSettingsDlg dlg;
    std::vector<std::u16string> texts;
    RunModal(dlg, [&](CDialog& d) {
        auto text = [&] { return d.GetDlgItem(IDC_OPACITY_TEXT)->GetWindowText(); };
        EXPECT_TRUE(uitest::DragSlider(d, IDC_OPACITY_SLIDER, 0));
        uitest::ProcessEvents();
        texts.push_back(text());
        EXPECT_TRUE(uitest::DragSlider(d, IDC_OPACITY_SLIDER, 100));
        uitest::ProcessEvents();
        texts.push_back(text());
        // Whatever stands in the box, a paint with the knob where it was puts the value back,
        // and the save path with it.
        d.GetDlgItem(IDC_OPACITY_TEXT)->SetWindowText(u"typed");
        d.GetDlgItem(IDC_SAVE_PATH)->SetWindowText(u"\\elsewhere");
        // The knob does not move here, so only the paint itself can have put the texts back.
        EXPECT_TRUE(uitest::RepaintControl(d, IDC_OPACITY_SLIDER));
        texts.push_back(text());
        texts.push_back(d.GetDlgItem(IDC_SAVE_PATH)->GetWindowText());
    });
    EXPECT_EQ(texts, (std::vector<std::u16string>{u": 0", u": 100", u": 100", kDefaultFolder}));
}

// OK stores the selected corner's index plus one: index 3 gives 4, and typed text, which has index
// -1, gives 0. Button numbers follow the same step, so index 2 asks about Button 3. The question
// comes only when a button is selected, and only a Yes assigns it.
TEST_F(CSettingsDlgTest, OkStoresTheValuesAndAssignsTheButtonAfterAYes) {
    using Act = std::function<bool(CDialog&)>;
    const std::u16string question = u"Are you sure to assign the Skrivo to Button 3?";
    const std::u16string caption = u"Assign Skrivo to Button 3";
    const struct {
        const char* name;
        Act act;
        int answer;
        int opacity, corner;  // as stored
        std::vector<std::u16string> questions;
        std::vector<int> assigned;
    } cases[] = {
        {"slider to 0",
         [](CDialog& d) { return uitest::DragSlider(d, IDC_OPACITY_SLIDER, 0); },
         IDYES,
         0,
         1,
         {},
         {}},
        {"Bottom-Right chosen",
         [](CDialog& d) { return uitest::ChooseComboItem(d, IDC_PAGENO_COMBO, 3); },
         IDYES,
         80,
         4,
         {},
         {}},
        {"button 3, Yes",
         [](CDialog& d) { return uitest::ChooseComboItem(d, IDC_BUTTON_COMBO, 2); },
         IDYES,
         80,
         1,
         {question},
         {3}},
        {"button 3, No",
         [](CDialog& d) { return uitest::ChooseComboItem(d, IDC_BUTTON_COMBO, 2); },
         IDNO,
         80,
         1,
         {question},
         {}},
        // Typed text leaves no selection: corner 0 is stored, and no button is asked about.
        {"corner text typed",
         [](CDialog& d) { return uitest::TypeComboText(d, IDC_PAGENO_COMBO, u"Bottom-Right"); },
         IDYES,
         80,
         0,
         {},
         {}},
        {"button text typed",
         [](CDialog& d) { return uitest::TypeComboText(d, IDC_BUTTON_COMBO, u"Button 2"); },
         IDYES,
         80,
         1,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Has to be set before the loop runs, since OK brings up the question from inside it.
        answer = c.answer;
        CSettingsDlg dlg;
        bool acted = false;
        EXPECT_EQ(
            RunModal(dlg, [&](CDialog& d) { acted = c.act(d) && uitest::PressButton(d, IDOK); }),
            IDOK);
        EXPECT_TRUE(acted);
        std::vector<std::u16string> questions;
        for (const MessageBoxRequest& box : boxes) {
            questions.push_back(box.text);
            EXPECT_EQ(box.caption, caption);
            EXPECT_EQ(box.type, MB_YESNO);
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(AssignedButtons(), c.assigned);
        // One byte is enough for these values, none of which exceeds 100; the other three bytes
        // are zero.
        EXPECT_EQ(Load(u"opacity"), (Stored{REG_BINARY, {std::uint8_t(c.opacity), 0, 0, 0}}));
        EXPECT_EQ(Load(u"pgnopos"), (Stored{REG_BINARY, {std::uint8_t(c.corner), 0, 0, 0}}));
        // A stored corner of 0 lies outside 1 to 4, so it reads back as the preset 1.
        EXPECT_EQ(CAppSettings().ReadPageNoPos(), c.corner == 0 ? 1 : c.corner);
        // OK stores the save path too, even though no row touches it.
        EXPECT_EQ(Load(u"savepath"), (Stored{REG_SZ, Utf16z(kDefaultFolder)}));
    }
}

// The browser worked inside its own loop, nested in the dialog's: steps, then OK or Cancel.
using BrowserAct = std::function<bool(CFolderDlg&)>;

// The step for the browser is registered before Browse is pressed, because the press starts the
// nested loop in which that step must run. If the browser never comes up, *acted keeps the
// caller's false, so callers have to initialise it and check it.
void BrowseWith(CDialog& settings, const BrowserAct& act, int end, bool* acted) {
    uitest::WhenDialogRuns(IDD_BROWSE, [&act, end, acted](CDialog& d) {
        *acted = act(static_cast<CFolderDlg&>(d)) && uitest::PressButton(d, end);
        // Closes the browser when a step failed, so that the nested loop ends and the test can
        // report the failure.
        if (!*acted) d.PostMessage(WM_CLOSE);
    });
    EXPECT_TRUE(uitest::PressButton(settings, IDC_BROWSE));
    // Lets whatever is pending once the browser has closed be handled before the caller reads the
    // save-path box.
    uitest::ProcessEvents();
}

// The note folder's name is joined to the chosen folder: "\A" becomes "\A\Skrivo Doc", and the
// root becomes "\Skrivo Doc" without a doubled backslash. With nothing chosen the name stands
// alone, which is no device path. Leaving the browser with Cancel keeps the path that was there.
TEST_F(CSettingsDlgTest, TheBrowsersFolderGetsTheNoteFolderAppendedAndOkStoresIt) {
    std::filesystem::create_directories(m_root / "A");
    const BrowserAct nothing = [](CFolderDlg&) { return true; };
    const BrowserAct root = [](CFolderDlg& b) {
        return uitest::TapTreeItem(b, IDC_FOLDER_TREE, b.m_tree.GetRootItem());
    };
    // Opens the root's branch, then walks its children by name, so the result does not depend on
    // which other folders exist or on their order. Finding no A returns false, which makes the row
    // fail.
    const BrowserAct folderA = [](CFolderDlg& b) {
        const HTREEITEM top = b.m_tree.GetRootItem();
        if (!uitest::TapTreeButton(b, IDC_FOLDER_TREE, top)) return false;
        for (HTREEITEM item = b.m_tree.GetChildItem(top); item != nullptr;
             item = b.m_tree.GetNextSiblingItem(item))
            if (b.m_tree.GetItemText(item) == u"A")
                return uitest::TapTreeItem(b, IDC_FOLDER_TREE, item);
        return false;
    };
    const struct {
        const char* name;
        BrowserAct act;
        int end;
        std::u16string shown;  // in the save-path box, and stored by OK
        std::u16string read;   // what the store reads back, and the folder OK makes
    } cases[] = {
        {"A, OK", folderA, IDOK, u"\\A\\Skrivo Doc", u"\\A\\Skrivo Doc"},
        {"the root, OK", root, IDOK, u"\\Skrivo Doc", u"\\Skrivo Doc"},
        // No device path: read as the default folder, which is the one made.
        {"nothing chosen, OK", nothing, IDOK, u"Skrivo Doc", kDefaultFolder},
        {"A, Cancel", folderA, IDCANCEL, kDefaultFolder, kDefaultFolder},
    };
    // Runs the rows once with the dialog storing the folder itself and once with it handing the
    // folder to its owner.
    for (const auto mode : {CSettingsDlg::SaveFolder::stored, CSettingsDlg::SaveFolder::handedBack})
        for (const auto& c : cases) {
            const bool stored = mode == CSettingsDlg::SaveFolder::stored;
            SCOPED_TRACE(testing::Message() << c.name << (stored ? ", stored" : ", handed back"));
            TearDown();
            SetUp();
            // Made anew for each row, as SetUp has just started a fresh device.
            std::filesystem::create_directories(m_root / "A");
            CSettingsDlg dlg(nullptr, mode);
            bool acted = false;
            std::u16string shown;
            EXPECT_EQ(RunModal(dlg,
                               [&](CDialog& d) {
                                   BrowseWith(d, c.act, c.end, &acted);
                                   // Read before OK is pressed, while the control is still there.
                                   shown = d.GetDlgItem(IDC_SAVE_PATH)->GetWindowText();
                                   EXPECT_TRUE(uitest::PressButton(d, IDOK));
                               }),
                      IDOK);
            EXPECT_TRUE(acted);
            EXPECT_EQ(shown, c.shown);
            // The folder as settled by the reading rules, not as shown: with nothing chosen the
            // box says "Skrivo Doc" and this gives the default folder.
            EXPECT_EQ(dlg.GetChosenFolder(), c.read);
            // True in both modes, so it does not tell whether the save path itself was written.
            EXPECT_TRUE(dlg.WasStored());
            if (!stored) {
                // Left to the owner, which stores it once the pages are safe to find there.
                EXPECT_FALSE(Load(u"savepath"));
                // Handing back leaves the folder unmade as well as the path unstored.
                EXPECT_FALSE(Folder::Exists(c.read));
                continue;
            }
            // The text is stored as shown, even when it is no device path; only reading turns it
            // into the default folder.
            EXPECT_EQ(Load(u"savepath"), (Stored{REG_SZ, Utf16z(c.shown)}));
            EXPECT_EQ(CAppSettings().ReadSavePath(), c.read);
            EXPECT_TRUE(Folder::Exists(c.read));
            // Only the folder read back is made: "Skrivo Doc" alone makes none at the root.
            EXPECT_EQ(std::filesystem::exists(m_root / "Skrivo Doc"), c.read == u"\\Skrivo Doc");
        }
}

// Changes the path, slider, corner and button before cancelling, so that each has something to
// lose if Cancel stored it.
TEST_F(CSettingsDlgTest, CancelAfterEverythingStoresNothing) {
    // With the parent folder gone, the check at the end would notice a dialog that created the
    // default folder on opening or on Cancel.
    std::filesystem::remove_all(m_root / "My documents");
    std::filesystem::create_directories(m_root / "A");
    CSettingsDlg dlg;
    std::string registryWhenUp;
    bool browsed = false;
    EXPECT_EQ(RunModal(dlg,
                       [&](CDialog& d) {
                           // Taken once the dialog is up, because reading settings can itself
                           // create the key; the comparison is then about Cancel alone.
                           registryWhenUp = ReadHostFile(m_registry);
                           BrowseWith(
                               d,
                               [](CFolderDlg& b) {
                                   return uitest::TapTreeItem(b, IDC_FOLDER_TREE,
                                                              b.m_tree.GetRootItem());
                               },
                               IDOK, &browsed);
                           // Shows that the browser's choice did reach the dialog, without which
                           // storing nothing would prove little.
                           EXPECT_EQ(d.GetDlgItem(IDC_SAVE_PATH)->GetWindowText(), u"\\Skrivo Doc");
                           EXPECT_TRUE(uitest::DragSlider(d, IDC_OPACITY_SLIDER, 10));
                           EXPECT_TRUE(uitest::ChooseComboItem(d, IDC_PAGENO_COMBO, 2));
                           EXPECT_TRUE(uitest::ChooseComboItem(d, IDC_BUTTON_COMBO, 0));
                           EXPECT_TRUE(uitest::PressButton(d, IDCANCEL));
                       }),
              IDCANCEL);
    EXPECT_TRUE(browsed);
    EXPECT_EQ(ReadHostFile(m_registry), registryWhenUp);
    EXPECT_FALSE(Load(u"opacity"));
    EXPECT_FALSE(Load(u"savepath"));
    EXPECT_TRUE(AssignedButtons().empty());
    // A button was selected, so an empty list means that Cancel did not even ask about assigning
    // it.
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(Folder::Exists(u"\\My documents"));
    EXPECT_FALSE(Folder::Exists(u"\\Skrivo Doc"));
}

}  // namespace
