// The folder browser in its real modal loop over a temporary device root: the path it hands back
// for each way of closing it, which folders it lists and when it reads them, the expand buttons,
// links out of the root, and that only its buttons, Enter and Escape close it.
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/CFolderDlg.h"
#include "platform/files/Folder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/qt/Window.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "tests/dialogs/DialogTest.h"
#include "tests/support/TempDevice.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a device root of its own in m_root, with m_outside beyond it for links that lead
// out, and turns any message box into a failure. The tests drive the dialog's tree through the
// helpers below.
class CFolderDlgTest : public TempDeviceTest {
  protected:
    // Once for the whole suite: the application and the resources must be there before the first
    // dialog is made.
    static void SetUpTestSuite() {
        uitest::EnsureApplication();
        RegisterResources();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        // Nothing in the browser reports anything: a box would be a fault.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& box) {
            ADD_FAILURE() << "unexpected message box";
            m_boxes.push_back(box.text);
            // Answers the box although the test has already failed, so the dialog's loop can go on
            // to its end.
            return IDOK;
        });
    }
    void TearDown() override {
        // The answerer holds a pointer to this fixture, so it is taken out before the fixture goes
        // away.
        SetMessageBoxAnswerer({});
        TempDeviceTest::TearDown();
    }
    // Paths are relative to the device root and missing parents are made too: "A/B" makes both A
    // and B.
    void MakeFolders(std::initializer_list<const char*> paths) {
        for (const char* path : paths) fs::create_directories(m_root / path);
    }

    std::vector<std::u16string> m_boxes;
};

// Only the direct children the tree holds now, in the tree's order. A folder not yet expanded has
// none, whatever is on the disk.
std::vector<std::u16string> Children(CTreeCtrl& tree, HTREEITEM parent) {
    std::vector<std::u16string> names;
    for (HTREEITEM child = tree.GetChildItem(parent); child != nullptr;
         child = tree.GetNextSiblingItem(child))
        names.push_back(tree.GetItemText(child));
    return names;
}

// For tests where the order on the disk does not matter; the parameter is a copy, so the caller's
// list keeps its order.
std::vector<std::u16string> Sorted(std::vector<std::u16string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Finds a direct child by its exact name, or gives nullptr. The parent must have been expanded
// before, since its children are not in the tree until then.
HTREEITEM Child(CTreeCtrl& tree, HTREEITEM parent, const std::u16string& name) {
    for (HTREEITEM child = tree.GetChildItem(parent); child != nullptr;
         child = tree.GetNextSiblingItem(child))
        if (tree.GetItemText(child) == name) return child;
    return nullptr;
}

// Taps the item's expand button; false when it has none to tap.
bool Expand(CFolderDlg& dlg, HTREEITEM item) {
    return uitest::TapTreeButton(dlg, IDC_FOLDER_TREE, item);
}

bool Select(CFolderDlg& dlg, HTREEITEM item) {
    return uitest::TapTreeItem(dlg, IDC_FOLDER_TREE, item);
}

bool HasButton(CFolderDlg& dlg, HTREEITEM item) {
    return uitest::TreeItemHasButton(dlg, IDC_FOLDER_TREE, item);
}

// Runs the browser; body works it inside its loop and returns false when a step could not be
// taken. What body posted runs before a close request ends a run that body left open.
INT_PTR Browse(CFolderDlg& dlg, std::function<bool(CFolderDlg&)> body) {
    // The check on the body's result is what makes a step that could not be taken fail the test;
    // without it the remaining checks would be skipped unnoticed. The body gets the dialog by its
    // own type rather than as the loop's CDialog.
    return RunModal(dlg, [&dlg, body = std::move(body)](CDialog&) { EXPECT_TRUE(body(dlg)); });
}

TEST_F(CFolderDlgTest, HandsBackThePathOfTheLastSelectedFolder) {
    MakeFolders({"A/B", "C"});
    using Act = std::function<bool(CFolderDlg&)>;
    const Act root = [](CFolderDlg& d) { return Select(d, d.m_tree.GetRootItem()); };
    const Act toB = [](CFolderDlg& d) {
        CTreeCtrl& t = d.m_tree;
        // The order matters: A has no item until the root is expanded, and B none until A is. The
        // && below keeps to that order and stops when A is missing.
        if (!Expand(d, t.GetRootItem())) return false;
        const HTREEITEM a = Child(t, t.GetRootItem(), u"A");
        return a && Expand(d, a) && Select(d, Child(t, a, u"B"));
    };
    const Act ok = [](CFolderDlg& d) { return uitest::PressButton(d, IDOK); };
    const Act cancel = [](CFolderDlg& d) { return uitest::PressButton(d, IDCANCEL); };
    const Act enter = [](CFolderDlg& d) {
        return uitest::PressTreeKey(d, IDC_FOLDER_TREE, VK_RETURN);
    };
    const Act escape = [](CFolderDlg& d) {
        return uitest::PressTreeKey(d, IDC_FOLDER_TREE, VK_ESCAPE);
    };
    // Joins steps into one act that stops at the first step that fails. The list is copied into
    // the result, so the act can be run after this call has returned.
    auto then = [](std::vector<Act> steps) -> Act {
        return [steps](CFolderDlg& d) {
            for (const Act& step : steps)
                if (!step(d)) return false;
            return true;
        };
    };
    // Paths end in a backslash, the root is a backslash alone, and an empty path means nothing was
    // selected. Cancel and Escape leave the path of the selected folder in place, so only the
    // result tells a caller whether it was confirmed.
    const struct {
        const char* name;
        Act act;
        INT_PTR result;
        std::u16string path;
    } cases[] = {
        {"OK at once", ok, IDOK, u""},
        {"root, OK", then({root, ok}), IDOK, u"\\"},
        {"B inside A, OK", then({toB, ok}), IDOK, u"\\A\\B\\"},
        {"B, then the root again, OK", then({toB, root, ok}), IDOK, u"\\"},
        {"root, then B, Enter", then({root, toB, enter}), IDOK, u"\\A\\B\\"},
        {"B, Cancel", then({toB, cancel}), IDCANCEL, u"\\A\\B\\"},
        {"root, Escape", then({root, escape}), IDCANCEL, u"\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so no path is left over from the row before.
        CFolderDlg dlg;
        EXPECT_EQ(Browse(dlg, c.act), c.result);
        EXPECT_EQ(dlg.m_strPath, c.path);
    }
}

TEST_F(CFolderDlgTest, OpensWithTheRootAloneCollapsedAndUnselectedBelowTheHeader) {
    MakeFolders({"A"});
    CFolderDlg dlg;
    Browse(dlg, [](CFolderDlg& d) {
        CTreeCtrl& tree = d.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ(tree.GetItemText(root), u"\\");
        EXPECT_EQ(tree.GetNextSiblingItem(root), nullptr);
        EXPECT_EQ(tree.GetChildItem(root), nullptr);  // nothing read yet
        // The button is offered before anything is known about the folder's contents, as reading
        // waits for the first expansion.
        EXPECT_TRUE(HasButton(d, root));
        EXPECT_FALSE(uitest::TreeItemIsExpanded(d, IDC_FOLDER_TREE, root));
        EXPECT_EQ(tree.GetSelectedItem(), nullptr);
        // The desktop window's title is the header's.
        EXPECT_EQ(d.GetWindowText(), u"Save Path");
        EXPECT_EQ(d.m_hWnd->widget()->windowTitle(), QStringLiteral("Save Path"));

        // The tree spans the client from just under the header's rule to 40 pixels above the
        // bottom, where the buttons stay.
        CRect client, dialog, placed;
        d.GetClientRect(&client);
        d.GetWindowRect(&dialog);
        tree.GetWindowRect(&placed);
        // Window rectangles are in screen coordinates, so the dialog's own corner is subtracted
        // before comparing with the client size.
        EXPECT_EQ(placed.left - dialog.left, 0);
        EXPECT_EQ(placed.top - dialog.top, 23);
        EXPECT_EQ(placed.right - dialog.left, client.right);
        EXPECT_EQ(placed.bottom - dialog.top, client.bottom - 40);
        return true;
    });
    // The body neither selected nor pressed anything, so the path stays empty after the run was
    // closed from outside.
    EXPECT_EQ(dlg.m_strPath, u"");
}

TEST_F(CFolderDlgTest, ListsVisibleFoldersOnlyInTheFoldersOwnOrder) {
    MakeFolders({"Zeta", "alpha", "My documents/Skrivo Doc", ".hidden", ".hidden/inner", "Mid"});
    WriteHostFile(m_root / "file.txt", "x");
    WriteHostFile(m_root / "Zeta" / "note.dat", "x");
    // The expected list comes from Folder::Enumerate itself, so the test asks for the folder's own
    // order without assuming what that order is.
    std::vector<std::u16string> expected;
    for (const FolderEntry& entry : Folder::Enumerate(u"\\"))
        if (entry.isDirectory && !entry.isHidden) expected.push_back(entry.name);
    // Zeta, alpha, My documents and Mid. The hidden folder and the file are left out, and the
    // count shows that the filter above really dropped them.
    ASSERT_EQ(expected.size(), 4u);

    CFolderDlg dlg;
    Browse(dlg, [&](CFolderDlg& d) {
        const HTREEITEM root = d.m_tree.GetRootItem();
        if (!Expand(d, root)) return false;
        EXPECT_EQ(Children(d.m_tree, root), expected);
        const HTREEITEM zeta = Child(d.m_tree, root, u"Zeta");
        if (!Expand(d, zeta)) return false;
        // Zeta holds only a file, and files never become items.
        EXPECT_TRUE(Children(d.m_tree, zeta).empty());
        return true;
    });
}

TEST_F(CFolderDlgTest, AFolderWithoutSubfoldersLosesItsButtonWhenFirstExpanded) {
    MakeFolders({"Files only", "Empty", "Parent/Child"});
    WriteHostFile(m_root / "Files only" / "a.dat", "x");
    WriteHostFile(m_root / "Files only" / "b.txt", "x");
    CFolderDlg dlg;
    Browse(dlg, [&](CFolderDlg& d) {
        CTreeCtrl& tree = d.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        if (!Expand(d, root)) return false;
        for (const char16_t* name : {u"Files only", u"Empty", u"Parent"}) {
            // The trace shows the name's length, which tells the three apart: 10, 5 and 6.
            SCOPED_TRACE(std::u16string(name).size());
            const HTREEITEM item = Child(tree, root, name);
            EXPECT_TRUE(HasButton(d, item)) << "unread folders offer the button";
            // The item's data holds what is known about the folder: -1 while it is unread, then 1
            // if it has subfolders or 0 if it has none.
            EXPECT_EQ(LPARAM(tree.GetItemData(item)), -1);
            if (!Expand(d, item)) return false;
            // Files alone do not count, so "Files only" loses its button just as "Empty" does.
            const bool hasFolders = std::u16string(name) == u"Parent";
            EXPECT_EQ(HasButton(d, item), hasFolders);
            EXPECT_EQ(LPARAM(tree.GetItemData(item)), hasFolders ? 1 : 0);
        }
        EXPECT_TRUE(HasButton(d, root));
        EXPECT_EQ(LPARAM(tree.GetItemData(root)), 1);
        return true;
    });
}

TEST_F(CFolderDlgTest, AFolderIsReadOnlyOncePerOpening) {
    MakeFolders({"A/Old"});
    CFolderDlg first;
    Browse(first, [&](CFolderDlg& d) {
        CTreeCtrl& tree = d.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        if (!Expand(d, root)) return false;
        const HTREEITEM a = Child(tree, root, u"A");
        if (!Expand(d, a)) return false;
        // Both folders are made after their parents were read, so a second reading would show
        // them.
        fs::create_directory(m_root / "A" / "New");
        fs::create_directory(m_root / "B");
        // Collapse and expand both again: nothing is read twice, nothing doubles.
        for (HTREEITEM item : {a, root})
            if (!Expand(d, item) || !Expand(d, item)) return false;
        // Each item was tapped twice, once to collapse and once to expand, so it must be open
        // again.
        EXPECT_TRUE(uitest::TreeItemIsExpanded(d, IDC_FOLDER_TREE, a));
        // My documents is there without being made by this test: it belongs to the device root the
        // fixture starts with.
        EXPECT_EQ(Sorted(Children(tree, root)),
                  (std::vector<std::u16string>{u"A", u"My documents"}));
        EXPECT_EQ(Children(tree, a), std::vector<std::u16string>{u"Old"});
        return true;
    });
    // The next opening reads the folders as they are now.
    CFolderDlg second;
    Browse(second, [&](CFolderDlg& d) {
        CTreeCtrl& tree = d.m_tree;
        if (!Expand(d, tree.GetRootItem())) return false;
        const HTREEITEM a = Child(tree, tree.GetRootItem(), u"A");
        if (!Expand(d, a)) return false;
        // A, B and My documents; below A there are now Old and New. What was read is kept by the
        // dialog, so a new dialog starts afresh.
        EXPECT_EQ(Children(tree, tree.GetRootItem()).size(), 3u);
        EXPECT_EQ(Children(tree, a).size(), 2u);
        return true;
    });
}

TEST_F(CFolderDlgTest, TenThousandSubfoldersGoIntoTheTreeInOneBatch) {
    constexpr int kCount = 10000;
    MakeFolders({"Big"});
    for (int i = 0; i < kCount; ++i) fs::create_directory(m_root / "Big" / std::to_string(i));
    CFolderDlg dlg;
    Browse(dlg, [&](CFolderDlg& d) {
        CTreeCtrl& tree = d.m_tree;
        if (!Expand(d, tree.GetRootItem())) return false;
        const HTREEITEM big = Child(tree, tree.GetRootItem(), u"Big");
        // Counted after the root was expanded, so the difference below comes from Big alone.
        const int batches = uitest::TreeBatchesShown(d, IDC_FOLDER_TREE);
        if (!Expand(d, big)) return false;
        // One batch for the whole folder; showing the items one by one would count up to 10000.
        EXPECT_EQ(uitest::TreeBatchesShown(d, IDC_FOLDER_TREE), batches + 1);
        EXPECT_EQ(Children(tree, big).size(), std::size_t(kCount));
        // Every one of them still reads as unread, with its button, until it is expanded.
        EXPECT_EQ(LPARAM(tree.GetItemData(tree.GetChildItem(big))), -1);
        EXPECT_TRUE(HasButton(d, tree.GetChildItem(big)));
        return true;
    });
}

TEST_F(CFolderDlgTest, NeverShowsWhatALinkOutOfTheRootLeadsTo) {
    fs::create_directories(m_outside / "Secret" / "Deeper");
    MakeFolders({"Inside/Sub"});
    fs::create_directory_symlink(m_outside / "Secret", m_root / "Out");
    // A relative link is resolved from the folder it lies in, so this one leads to the root's
    // parent and thus out of the root.
    fs::create_directory_symlink("..", m_root / "Up");
    fs::create_directory_symlink(m_root / "Inside", m_root / "Alias");
    CFolderDlg dlg;
    Browse(dlg, [&](CFolderDlg& d) {
        CTreeCtrl& tree = d.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        if (!Expand(d, root)) return false;
        const std::vector<std::u16string> names = Children(tree, root);
        EXPECT_EQ(Child(tree, root, u"Out"), nullptr);
        EXPECT_EQ(Child(tree, root, u"Up"), nullptr);
        // The count shows that neither link out was listed under some other name.
        EXPECT_EQ(names.size(), 3u);  // My documents, Inside, Alias
        // A link that stays inside the root is a folder like any other.
        const HTREEITEM alias = Child(tree, root, u"Alias");
        // Checked for null first, because the link may be missing from the tree if it was wrongly
        // taken for a way out.
        if (alias == nullptr || !Expand(d, alias)) return false;
        EXPECT_EQ(Children(tree, alias), std::vector<std::u16string>{u"Sub"});
        return true;
    });
}

TEST_F(CFolderDlgTest, AFolderThatCannotBeReadShowsNoChildrenAndReportsNothing) {
    MakeFolders({"Gone/Sub", "Stays"});
    CFolderDlg dlg;
    Browse(dlg, [&](CFolderDlg& d) {
        CTreeCtrl& tree = d.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        if (!Expand(d, root)) return false;
        // The item is fetched while its folder still exists. It stays in the tree after the folder
        // is removed, and that stale item is what the test expands.
        const HTREEITEM gone = Child(tree, root, u"Gone");
        fs::remove_all(m_root / "Gone");
        fs::remove_all(m_root / "Stays");
        // The item named Stays was listed as a plain folder, and the same name now leads outside.
        // The root must therefore be guarded when a folder is read, not only when it is listed.
        fs::create_directory_symlink(m_outside, m_root / "Stays");  // now a way out
        for (HTREEITEM item : {gone, Child(tree, root, u"Stays")}) {
            // The tap must succeed, because an unread item still has its button although the
            // folder is gone; only the failed reading takes the button away.
            if (!Expand(d, item)) return false;
            EXPECT_TRUE(Children(tree, item).empty());
            EXPECT_FALSE(HasButton(d, item));
        }
        return Select(d, gone) && uitest::PressButton(d, IDOK);
    });
    EXPECT_EQ(dlg.m_strPath, u"\\Gone\\");  // not checked, as the caller expects
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(CFolderDlgTest, ClosesOnlyByItsButtonsEnterAndEscape) {
    CFolderDlg dlg;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
        EXPECT_TRUE(uitest::RequestClose(d));  // the title bar's close box
        // Lets a close that was only posted take effect, so that the key below would find the
        // dialog ended.
        uitest::ProcessEvents();
        // A dialog whose run has ended takes no more input.
        EXPECT_TRUE(uitest::InjectKey(d, VK_ESCAPE, true)) << "the close box closed it";
    });
    // Escape ended the run, with the same result as the Cancel button gives.
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
