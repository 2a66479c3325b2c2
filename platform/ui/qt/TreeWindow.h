// A dialog's tree control. The items are the layer's own (TreeNode), so that the program reads
// them without asking Qt; a Qt tree widget shows them. Items inserted one by one reach the widget
// in one batch per parent, when control returns to the loop or something needs the widget's
// state, so that a folder of ten thousand entries costs one insertion and one layout, not ten
// thousand. Expanding, collapsing and selecting send WM_NOTIFY to the dialog at once; the
// children flag of an item is asked of the dialog (TVN_GETDISPINFO) when the item is first shown
// and whenever its row is invalidated.
#pragma once

#include <QIcon>
#include <QRect>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/CImageList.h"
#include "platform/ui/TreeTypes.h"
#include "platform/ui/qt/Window.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ui_detail {

class TreeWidget;

struct TreeNode {
    HTREEITEM handle = nullptr;  // what the program holds of it
    TreeNode* parent = nullptr;  // null at the top level
    std::size_t index = 0;       // among its siblings; items are only ever appended
    std::vector<std::unique_ptr<TreeNode>> children;
    std::u16string text;
    int image = 0;
    int selectedImage = 0;
    int childrenFlag = 0;  // cChildren as inserted: 0, 1 or I_CHILDRENCALLBACK
    LPARAM param = 0;
    QTreeWidgetItem* shown = nullptr;  // null until the widget shows the item
};

class TreeWindow : public Window {
  public:
    TreeWindow(TopWindow& top, int id, DWORD style, const QRect& geometry);
    ~TreeWindow() override;

    QWidget* widget() const override;
    // Inside the border, as the item rectangles are.
    CRect clientRect() const override;
    QTreeWidget* treeWidget() const;

    HTREEITEM insert(const TVINSERTSTRUCT& insert);
    // The node of a handle of this tree, or null for any other value; and a node's handle (null
    // for none).
    TreeNode* node(HTREEITEM item) const;
    static HTREEITEM handleOf(const TreeNode* node) { return node ? node->handle : nullptr; }
    TreeNode* firstTopLevel() const;
    TreeNode* nextSibling(const TreeNode& node) const;
    // The node the widget shows as item, or null.
    TreeNode* nodeOf(const QTreeWidgetItem* item) const;

    // The item's row (or its text only) in device pixels of the tree's client area; false when
    // the item is not shown (not inserted, or inside a collapsed parent) or scrolled away.
    bool itemRect(TreeNode& node, bool textOnly, CRect& rect);
    // Asks the children flags of the rows inside rect (every row without one) again, then
    // repaints them when the loop is idle; repaintNow does it at once.
    void invalidate(const CRect* rect) override;
    void repaintNow() override;

    TreeNode* selected() const { return m_selected; }
    // Whether the widget shows an expand button beside the node.
    bool showsButton(const TreeNode& node) const;
    HIMAGELIST setImageList(HIMAGELIST list);
    int zoom() const;
    // Everything inserted so far shown in the widget.
    void flush();
    // How many insertions into the widget that took.
    int batchesShown() const { return m_batches; }

  private:
    void postFlush();
    void showBatch(std::vector<TreeNode*>::const_iterator from,
                   std::vector<TreeNode*>::const_iterator to);
    void askChildren(TreeNode& node);
    const QIcon& icon(int image, int selectedImage);
    void notifyExpanding(QTreeWidgetItem* item, UINT action);
    void notifySelection();

    // A child of the dialog's widget for its place there; deleted here, before the dialog's
    // widget goes.
    std::unique_ptr<TreeWidget> m_tree;
    std::vector<std::unique_ptr<TreeNode>> m_topLevel;
    std::unordered_map<HTREEITEM, TreeNode*> m_nodes;
    std::vector<TreeNode*> m_pending;
    bool m_flushPosted = false;
    HIMAGELIST m_images = nullptr;
    std::map<std::pair<int, int>, QIcon> m_icons;
    TreeNode* m_selected = nullptr;
    int m_batches = 0;
};

}  // namespace ui_detail
