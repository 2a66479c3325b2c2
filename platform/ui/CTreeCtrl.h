// A handle for a dialog's tree control. Expanding or collapsing an item sends WM_NOTIFY
// TVN_ITEMEXPANDING (NMTREEVIEW) to the dialog, a change of selection TVN_SELCHANGED, and an
// item inserted with cChildren I_CHILDRENCALLBACK has its children flag asked of the dialog
// (TVN_GETDISPINFO, NMTVDISPINFO) when it is shown and when its row is invalidated. Every
// operation on a handle that stands for no tree, or with an item of another tree, fails.
#pragma once

#include <string>

#include "platform/ui/CImageList.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/TreeTypes.h"

class CTreeCtrl : public CWnd {
  public:
    // At the end of insert.hParent's children (TVI_ROOT: the top level); null when it fails.
    HTREEITEM InsertItem(const TVINSERTSTRUCT& insert);

    std::u16string GetItemText(HTREEITEM hItem) const;
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);

    // Null where there is none.
    HTREEITEM GetRootItem() const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;

    // The item's row across the tree (bTextOnly: the item's own icon and text) in the tree's
    // client pixels, inside its border; FALSE when the item is not on view.
    BOOL GetItemRect(HTREEITEM hItem, CRect* lpRect, BOOL bTextOnly) const;

    // The tree keeps the list's handle, never the list; returns the one it had.
    HIMAGELIST SetImageList(CImageList* pImageList, int nImageListType);

  protected:
    bool CanStandFor(const ui_detail::Window& window) const override;
};
