// Tree controls bound by data exchange: items inserted one by one reach the widget in one batch per
// parent, expanding, collapsing and selecting notify the dialog with the item and its parameter,
// the children flag is asked of the dialog when an item is shown and again when its row is
// invalidated, and handles of other trees or of nothing are refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/Resources.h"

namespace {

// The tests run a dialog with a single tree, fill it through TreeDlg::Insert and work it with the
// uitest hooks. What the tree reports comes back through the event table: OnNotice logs expanding
// and selection changes in m_notices, while OnAsked counts the questions per item in m_asked and
// replies with m_answer. The tree member is bound in DoDataExchange, so items can be inserted only
// while the dialog runs.
constexpr int kTreeId = 1017;

// A flat copy of the notification fields the tests care about, so that whole sequences can be
// compared with ==. The old item is null where the notice names none, as for expanding or a first
// selection.
struct Notice {
    UINT code;
    UINT action;
    HTREEITEM item;
    LPARAM param;
    HTREEITEM old;
    friend bool operator==(const Notice&, const Notice&) = default;
};

class TreeDlg : public RecordingDlg {
  public:
    TreeDlg() : RecordingDlg(kPlainDialog) {}

    static const EventTable& GetThisEventTable() {
        using E = EventEntries<TreeDlg>;
        // The base is RecordingDlg's table, so its own handlers keep working. Two codes share
        // OnNotice, which stores the code to tell them apart.
        static const EventTable table(&RecordingDlg::GetThisEventTable,
                                      {
                                          E::Notify(TVN_ITEMEXPANDING, kTreeId, &TreeDlg::OnNotice),
                                          E::Notify(TVN_SELCHANGED, kTreeId, &TreeDlg::OnNotice),
                                          E::Notify(TVN_GETDISPINFO, kTreeId, &TreeDlg::OnAsked),
                                      });
        return table;
    }
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    void DoDataExchange(CDataExchange* pDX) override {
        RecordingDlg::DoDataExchange(pDX);
        DDX_Control(pDX, kTreeId, m_tree);
    }

    // Returns null if the tree is not bound or the parent is not one of its items. The position
    // among the siblings is left at the struct's default, and the tests expect that to append.
    HTREEITEM Insert(HTREEITEM parent, const std::u16string& text, int children, LPARAM param) {
        TVINSERTSTRUCT insert;
        insert.hParent = parent;
        insert.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
        insert.item.text = text;
        insert.item.cChildren = children;
        insert.item.lParam = param;
        return m_tree.InsertItem(insert);
    }

    CTreeCtrl m_tree;
    std::vector<Notice> m_notices;
    // Holds an entry only for items the tree has asked about, so comparing the whole map also
    // proves that no other item was asked.
    std::map<HTREEITEM, int> m_asked;
    int m_answer = 1;

  protected:
    // The cast relies on the event table, which sends only tree notifications with this layout
    // here.
    void OnNotice(NMHDR* pNMHDR, LRESULT* pResult) {
        const auto* info = static_cast<const NMTREEVIEW*>(pNMHDR);
        m_notices.push_back({info->code, info->action, info->itemNew.hItem, info->itemNew.lParam,
                             info->itemOld.hItem});
        *pResult = 0;
    }
    void OnAsked(NMHDR* pNMHDR, LRESULT* pResult) {
        auto* info = static_cast<NMTVDISPINFO*>(pNMHDR);
        // Insert supplies text and parameter itself, so the children flag is all that can be left
        // open.
        EXPECT_EQ(info->item.mask, TVIF_CHILDREN);
        ++m_asked[info->item.hItem];
        // The reply travels back in the notification itself, not in the result.
        info->item.cChildren = m_answer;
        *pResult = 0;
    }
};

class TreeCtrlTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Buttons on top-level items need TVS_LINESATROOT besides TVS_HASBUTTONS, and the tests
        // tap and query just those buttons.
        const DlgItemTemplate tree = Control(ControlKind::Tree, kTreeId, u"Tree1", 0, 0, 160, 120,
                                             TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER);
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(160, 140, {tree}));
    }
};

TEST_F(TreeCtrlTest, ItemsInsertedOneByOneReachTheWidgetInOneBatchPerParent) {
    TreeDlg dlg;
    RunModal(dlg, [&](CDialog&) {
        const int before = uitest::TreeBatchesShown(dlg, kTreeId);
        const HTREEITEM top = dlg.Insert(TVI_ROOT, u"top", 1, 0);
        std::vector<HTREEITEM> children;
        // The letters start over after 26 children, so texts are not unique; the parameter i
        // identifies a child.
        for (int i = 0; i < 500; ++i)
            children.push_back(dlg.Insert(top, u"child " + std::u16string(1, u'a' + i % 26), 0, i));
        // 501 insertions add only two batches, because items are grouped by parent.
        EXPECT_EQ(uitest::TreeBatchesShown(dlg, kTreeId), before + 2);  // the top level, then top's
        EXPECT_EQ(dlg.m_tree.GetChildItem(top), children.front());
        EXPECT_EQ(dlg.m_tree.GetNextSiblingItem(children[498]), children[499]);
        EXPECT_EQ(dlg.m_tree.GetNextSiblingItem(children[499]), nullptr);
        EXPECT_EQ(dlg.m_tree.GetParentItem(children[7]), top);
        EXPECT_EQ(dlg.m_tree.GetItemData(children[7]), 7u);
        // Shown items are not shown twice.
        uitest::ProcessEvents();
        EXPECT_EQ(uitest::TreeBatchesShown(dlg, kTreeId), before + 2);
    });
}

TEST_F(TreeCtrlTest, ExpandingCollapsingAndSelectingNotifyTheDialog) {
    TreeDlg dlg;
    RunModal(dlg, [&](CDialog&) {
        const HTREEITEM a = dlg.Insert(TVI_ROOT, u"a", 1, 41);
        const HTREEITEM b = dlg.Insert(TVI_ROOT, u"b", 1, 42);
        // Drops whatever was reported while the tree was filled, so the expected list starts with
        // the first tap.
        dlg.m_notices.clear();
        // The item has no real children; the flag of 1 given at insertion is enough for a button
        // that expands. The same tap then collapses it.
        ASSERT_TRUE(uitest::TapTreeButton(dlg, kTreeId, a));
        EXPECT_TRUE(uitest::TreeItemIsExpanded(dlg, kTreeId, a));
        ASSERT_TRUE(uitest::TapTreeButton(dlg, kTreeId, a));
        EXPECT_FALSE(uitest::TreeItemIsExpanded(dlg, kTreeId, a));
        ASSERT_TRUE(uitest::TapTreeItem(dlg, kTreeId, b));
        ASSERT_TRUE(uitest::TapTreeItem(dlg, kTreeId, a));
        ASSERT_TRUE(uitest::TapTreeItem(dlg, kTreeId, a));  // no change, no notice
        // The first selection has no old item, the second names b. The parameters 41 and 42 show
        // that each notice carries its own item's data.
        const std::vector<Notice> expected = {
            {TVN_ITEMEXPANDING, TVE_EXPAND, a, 41, nullptr},
            {TVN_ITEMEXPANDING, TVE_COLLAPSE, a, 41, nullptr},
            {TVN_SELCHANGED, TVC_UNKNOWN, b, 42, nullptr},
            {TVN_SELCHANGED, TVC_UNKNOWN, a, 41, b},
        };
        EXPECT_EQ(dlg.m_notices, expected);
        EXPECT_EQ(dlg.m_tree.GetSelectedItem(), a);
    });
}

TEST_F(TreeCtrlTest, TheChildrenFlagIsAskedWhenShownAndWhenTheRowIsInvalidated) {
    TreeDlg dlg;
    RunModal(dlg, [&](CDialog&) {
        // I_CHILDRENCALLBACK leaves the flag open, so the dialog decides. The other two items fix
        // it at insertion and must never cause a question.
        const HTREEITEM asks = dlg.Insert(TVI_ROOT, u"asks", I_CHILDRENCALLBACK, 0);
        const HTREEITEM fixed = dlg.Insert(TVI_ROOT, u"fixed", 1, 0);
        const HTREEITEM none = dlg.Insert(TVI_ROOT, u"none", 0, 0);
        EXPECT_TRUE(uitest::TreeItemHasButton(dlg, kTreeId, asks));
        EXPECT_TRUE(uitest::TreeItemHasButton(dlg, kTreeId, fixed));
        EXPECT_FALSE(uitest::TreeItemHasButton(dlg, kTreeId, none));
        EXPECT_EQ(dlg.m_asked, (std::map<HTREEITEM, int>{{asks, 1}}));

        // The answer changes; only invalidating the row makes the tree ask again.
        dlg.m_answer = 0;
        uitest::ProcessEvents();
        EXPECT_TRUE(uitest::TreeItemHasButton(dlg, kTreeId, asks));
        CRect row;
        // FALSE asks for the whole row instead of the text's box, hence the left edge at 0 and the
        // right edge at the client's.
        ASSERT_TRUE(dlg.m_tree.GetItemRect(asks, &row, FALSE));
        CRect client;
        dlg.m_tree.GetClientRect(&client);
        EXPECT_EQ(row.left, 0);
        EXPECT_EQ(row.right, client.right);
        EXPECT_GT(row.Height(), 0);
        dlg.m_tree.InvalidateRect(&row, TRUE);
        // Paints at once instead of waiting for the event loop, so the second question has been
        // asked by the next line.
        dlg.m_tree.UpdateWindow();
        EXPECT_EQ(dlg.m_asked[asks], 2);
        EXPECT_FALSE(uitest::TreeItemHasButton(dlg, kTreeId, asks));
        EXPECT_TRUE(uitest::TreeItemHasButton(dlg, kTreeId, fixed));  // no callback, no change
    });
}

TEST_F(TreeCtrlTest, RefusesItemsOfOtherTreesHiddenRowsAndUnboundHandles) {
    TreeDlg first;
    HTREEITEM foreign = nullptr;
    // This dialog has ended before the handle is used, so the handle belongs to a tree that is no
    // longer running.
    RunModal(first, [&](CDialog&) { foreign = first.Insert(TVI_ROOT, u"first's", 1, 5); });
    TreeDlg dlg;
    EXPECT_EQ(dlg.Insert(TVI_ROOT, u"no tree yet", 0, 0), nullptr);
    RunModal(dlg, [&](CDialog&) {
        CTreeCtrl& tree = dlg.m_tree;
        const HTREEITEM top = dlg.Insert(TVI_ROOT, u"top", 1, 0);
        const HTREEITEM inner = dlg.Insert(top, u"inner", 0, 0);
        // TVI_ROOT and TVI_LAST are markers for insertion, not items, so queries must refuse them
        // just like null and the foreign handle.
        for (HTREEITEM wrong : {foreign, HTREEITEM(nullptr), TVI_ROOT, TVI_LAST}) {
            EXPECT_EQ(tree.GetItemText(wrong), u"");
            EXPECT_FALSE(tree.SetItemData(wrong, 1));
            EXPECT_EQ(tree.GetParentItem(wrong), nullptr);
            EXPECT_EQ(tree.GetChildItem(wrong), nullptr);
            // Passing no rectangle works only because the handle is refused before anything is
            // written.
            EXPECT_FALSE(tree.GetItemRect(wrong, nullptr, FALSE));
        }
        EXPECT_EQ(dlg.Insert(foreign, u"under a stranger", 0, 0), nullptr);
        CRect rect;
        EXPECT_FALSE(tree.GetItemRect(inner, &rect, FALSE));  // inside a collapsed item
        EXPECT_EQ(tree.GetRootItem(), top);
    });
}

TEST_F(TreeCtrlTest, AnImageListHandleBorrowsTheListItIsGiven) {
    ImageList list;
    list.images.emplace_back(16, 16);
    CImageList handle;
    EXPECT_FALSE(handle.Attach(nullptr));
    EXPECT_TRUE(handle.Attach(&list));
    // An occupied handle refuses another Attach, even with the same list.
    EXPECT_FALSE(handle.Attach(&list));
    EXPECT_EQ(handle.GetImageCount(), 1);
    TreeDlg dlg;
    RunModal(dlg, [&](CDialog&) {
        // SetImageList returns the list that was set before: none at first, then the one just
        // given. The second call also takes the list out of the tree again.
        EXPECT_EQ(dlg.m_tree.SetImageList(&handle, TVSIL_NORMAL), nullptr);
        EXPECT_EQ(dlg.m_tree.SetImageList(nullptr, TVSIL_NORMAL), &list);
    });
    // Detach gives back the pointer and empties the handle. The list is a local object, so the
    // handle must never delete it.
    EXPECT_EQ(handle.Detach(), &list);
    EXPECT_EQ(handle.GetSafeHandle(), nullptr);
}

}  // namespace
