// Tree control handles: every operation goes to the tree the handle stands for.
#include "platform/ui/CTreeCtrl.h"

#include "platform/ui/qt/TreeWindow.h"

namespace {

// Null for an unbound handle or a window that is not a tree.
ui_detail::TreeWindow* treeOf(ui_detail::Window* window) {
    return dynamic_cast<ui_detail::TreeWindow*>(window);
}

// Joins two checks, that the handle stands for a tree and that the tree knows the item, so the
// methods using it test one pointer. The node belongs to the tree and must not be freed here.
ui_detail::TreeNode* nodeOf(ui_detail::Window* window, HTREEITEM item) {
    ui_detail::TreeWindow* tree = treeOf(window);
    return tree ? tree->node(item) : nullptr;
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT& insert) {
    ui_detail::TreeWindow* tree = treeOf(m_hWnd);
    return tree ? tree->insert(insert) : nullptr;
}

std::u16string CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    const ui_detail::TreeNode* node = nodeOf(m_hWnd, hItem);
    // An item with empty text and an item that does not exist both give an empty string.
    return node ? node->text : std::u16string();
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    const ui_detail::TreeNode* node = nodeOf(m_hWnd, hItem);
    // Data is kept in the node's param as an LPARAM and cast back here. A result of 0 means either
    // stored zero or no such item.
    return node ? DWORD_PTR(node->param) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    ui_detail::TreeNode* node = nodeOf(m_hWnd, hItem);
    if (node == nullptr) return FALSE;
    node->param = LPARAM(dwData);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    const ui_detail::TreeWindow* tree = treeOf(m_hWnd);
    return tree ? tree->handleOf(tree->firstTopLevel()) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
    const ui_detail::TreeNode* node = nodeOf(m_hWnd, hItem);
    return node ? ui_detail::TreeWindow::handleOf(node->parent) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
    const ui_detail::TreeNode* node = nodeOf(m_hWnd, hItem);
    // The emptiness test must come first, since front() on an empty vector is undefined. Only the
    // first child is returned; the others are reached through GetNextSiblingItem.
    return node && !node->children.empty()
               ? ui_detail::TreeWindow::handleOf(node->children.front().get())
               : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
    const ui_detail::TreeWindow* tree = treeOf(m_hWnd);
    // Keeps the tree as well as the node, because finding the next sibling is the tree's work.
    const ui_detail::TreeNode* node = tree ? tree->node(hItem) : nullptr;
    return node ? tree->handleOf(tree->nextSibling(*node)) : nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    const ui_detail::TreeWindow* tree = treeOf(m_hWnd);
    return tree ? tree->handleOf(tree->selected()) : nullptr;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, CRect* lpRect, BOOL bTextOnly) const {
    ui_detail::TreeWindow* tree = treeOf(m_hWnd);
    ui_detail::TreeNode* node = tree ? tree->node(hItem) : nullptr;
    CRect rect;
    // The node test guards the tree pointer too, as a node is found only through a tree. On
    // failure the caller's rectangle is left as it was.
    if (node == nullptr || !tree->itemRect(*node, bTextOnly != FALSE, rect)) return FALSE;
    // A null lpRect is allowed and just asks whether the item is on view.
    if (lpRect) *lpRect = rect;
    return TRUE;
}

HIMAGELIST CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    ui_detail::TreeWindow* tree = treeOf(m_hWnd);
    // Other list types are refused without touching the current list.
    if (tree == nullptr || nImageListType != TVSIL_NORMAL) return nullptr;
    // A null pImageList hands the tree a null list. A null result can mean a failure or that no
    // list was set before.
    return tree->setImageList(pImageList ? pImageList->GetSafeHandle() : nullptr);
}

bool CTreeCtrl::CanStandFor(const ui_detail::Window& window) const {
    return dynamic_cast<const ui_detail::TreeWindow*>(&window) != nullptr;
}
