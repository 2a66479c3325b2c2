// The folder browser (dialog 190): below the header "Save Path", a tree of the device's folders
// read lazily, each the first time it is expanded. m_strPath is the most recently selected folder:
// "" when none was selected, "\" for the root, else \A\B\ (every name followed by "\").
#pragma once

#include <string>

#include "browser/CHeaderDlg.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CTreeCtrl.h"

class CFolderDlg : public CHeaderDlg {
  public:
    explicit CFolderDlg(CWnd* pParent = nullptr);

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CTreeCtrl m_tree;
    // Hands the shell's icon list to the tree and lets go of it again: the list is the shell's.
    CImageList m_imlShell;
    std::u16string m_strPath;

  protected:
    void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);

  private:
    std::u16string GetItemPath(HTREEITEM hItem) const;
    // Inserts the folder's visible subfolders under hParent, in the folder's order; the count.
    int AddSubfolders(HTREEITEM hParent, const std::u16string& strPath);
};
