// The tree control's items and notifications: item handles, the item record used to insert an
// item and to describe it in a notification, and the codes. The numbers are the handheld's own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/UiTypes.h"

namespace ui_detail {
struct TreeItem;  // never defined: a handle is a number, not an address
}

// An item of a tree; null for none. Valid while the item's tree exists. Handed out once per
// process, so that a handle kept from a tree that has gone never stands for an item of a later
// tree, whose item may lie where the old one lay.
using HTREEITEM = ui_detail::TreeItem*;

// Where an item goes: under TVI_ROOT is the top level; after TVI_LAST is after the last child.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(~std::uintptr_t(0xFFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(~std::uintptr_t(0xFFFD));

// Which fields of a TVITEM hold something.
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;

// cChildren: the tree asks its parent window (TVN_GETDISPINFO) whenever it shows the item.
constexpr int I_CHILDRENCALLBACK = -1;

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    std::u16string text;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;  // 0: no expand button unless it has children; 1: a button; or the callback
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCT {
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hInsertAfter = TVI_LAST;  // the only place this layer inserts at
    TVITEM item;
};

// Notifications, in NMHDR::code of a WM_NOTIFY from the tree.
constexpr UINT TVN_SELCHANGED = UINT(-451);
constexpr UINT TVN_GETDISPINFO = UINT(-452);
constexpr UINT TVN_ITEMEXPANDING = UINT(-454);

// NMTREEVIEW::action of TVN_ITEMEXPANDING.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;

// NMTREEVIEW::action of TVN_SELCHANGED: this layer does not tell the stylus from the keys.
constexpr UINT TVC_UNKNOWN = 0x0000;

// TVN_ITEMEXPANDING and TVN_SELCHANGED: the item (itemNew) with its handle and parameter, and
// for a selection the one selected before (itemOld, hItem null when there was none).
struct NMTREEVIEW : NMHDR {
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
};

// TVN_GETDISPINFO: item.mask says what is asked (TVIF_CHILDREN), item.hItem and item.lParam say
// of which item; the parent writes the answer into item.
struct NMTVDISPINFO : NMHDR {
    TVITEM item;
};

// CTreeCtrl::SetImageList
constexpr int TVSIL_NORMAL = 0;
