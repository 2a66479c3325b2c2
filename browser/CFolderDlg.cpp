// The folder browser. A folder is read once per opening, when it is first expanded; whether an
// item shows an expand button is answered from its parameter without opening the folder.
#include "browser/CFolderDlg.h"

#include "platform/files/Folder.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShellIcons.h"
#include "platform/ui/WindowStyles.h"
#include "res/resource.h"

namespace {

// An item's parameter: whether its subfolders have been read, and what was found.
constexpr LPARAM kUnread = -1;
constexpr LPARAM kHasFolders = 1;
constexpr LPARAM kNoFolders = 0;

// The strip under the tree that the OK and Cancel buttons keep.
constexpr int kButtonStrip = 40;

constexpr char16_t kSeparator = u'\\';
constexpr const char16_t* kRootText = u"\\";

}  // namespace

CFolderDlg::CFolderDlg(CWnd* pParent) : CHeaderDlg(IDD_BROWSE, pParent) {
    m_strTitle = u"Save Path";
}

const EventTable& CFolderDlg::GetThisEventTable() {
    using E = EventEntries<CFolderDlg>;
    static const EventTable table(
        &CHeaderDlg::GetThisEventTable,
        {
            E::Notify(TVN_ITEMEXPANDING, IDC_FOLDER_TREE, &CFolderDlg::OnItemExpanding),
            E::Notify(TVN_SELCHANGED, IDC_FOLDER_TREE, &CFolderDlg::OnSelChanged),
            E::Notify(TVN_GETDISPINFO, IDC_FOLDER_TREE, &CFolderDlg::OnGetDispInfo),
        });
    return table;
}

void CFolderDlg::DoDataExchange(CDataExchange* pDX) {
    CHeaderDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FOLDER_TREE, m_tree);
}

BOOL CFolderDlg::OnInitDialog() {
    CWaitCursor wait;
    CHeaderDlg::OnInitDialog();
    ModifyStyle(0, WS_NONAVDONEBUTTON, SWP_NOSIZE);
    // The handheld shows no caption over a dialog that spans its screen; a desktop window shows
    // one, and the header says what the box is for.
    SetWindowText(m_strTitle);

    m_imlShell.Attach(GetShellSmallIconList());
    m_tree.SetImageList(&m_imlShell, TVSIL_NORMAL);
    m_imlShell.Detach();

    TVINSERTSTRUCT root;
    root.hParent = TVI_ROOT;
    root.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    root.item.text = kRootText;
    root.item.iImage = root.item.iSelectedImage = GetShellIconIndex(kRootText);
    root.item.cChildren = I_CHILDRENCALLBACK;
    root.item.lParam = kUnread;
    m_tree.InsertItem(root);

    CRect area;
    GetClientRect(&area);
    area.top = m_header.m_nHeaderHeight + 1;
    area.bottom -= kButtonStrip;
    m_tree.ShowWindow(SW_SHOW);
    m_tree.MoveWindow(area, TRUE);
    return TRUE;
}

void CFolderDlg::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* info = static_cast<const NMTREEVIEW*>(pNMHDR);
    *pResult = 0;
    if ((info->action & TVE_EXPAND) == 0 || info->itemNew.lParam != kUnread) return;
    const HTREEITEM item = info->itemNew.hItem;
    const int count = AddSubfolders(item, GetItemPath(item));
    m_tree.SetItemData(item, DWORD_PTR(count > 0 ? kHasFolders : kNoFolders));
    // Shown again at once, so that a folder without subfolders loses its button now.
    CRect row;
    if (m_tree.GetItemRect(item, &row, FALSE)) {
        m_tree.InvalidateRect(&row, TRUE);
        m_tree.UpdateWindow();
    }
}

void CFolderDlg::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* info = static_cast<const NMTREEVIEW*>(pNMHDR);
    if (info->itemNew.hItem != nullptr) m_strPath = GetItemPath(info->itemNew.hItem);
    *pResult = 0;
}

void CFolderDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* info = static_cast<NMTVDISPINFO*>(pNMHDR);
    if (info->item.mask & TVIF_CHILDREN) info->item.cChildren = info->item.lParam != kNoFolders;
    *pResult = 0;
}

std::u16string CFolderDlg::GetItemPath(HTREEITEM hItem) const {
    if (hItem == nullptr) return {};
    std::u16string path;
    for (HTREEITEM each = hItem; each != nullptr; each = m_tree.GetParentItem(each)) {
        const std::u16string text = m_tree.GetItemText(each);
        if (text != kRootText) path = text + kSeparator + path;
    }
    return kSeparator + path;
}

int CFolderDlg::AddSubfolders(HTREEITEM hParent, const std::u16string& strPath) {
    TVINSERTSTRUCT child;
    child.hParent = hParent;
    child.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    child.item.cChildren = I_CHILDRENCALLBACK;
    child.item.lParam = kUnread;
    int count = 0;
    for (FolderEntry& entry : Folder::Enumerate(strPath)) {
        if (!entry.isDirectory || entry.isHidden) continue;
        child.item.iImage = child.item.iSelectedImage = GetShellIconIndex(strPath + entry.name);
        child.item.text = std::move(entry.name);
        m_tree.InsertItem(child);
        ++count;
    }
    return count;
}
