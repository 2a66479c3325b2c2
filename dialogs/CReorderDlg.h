// The Re-Order Note dialog (189): lists the page numbers 1 to m_nCount and hands back the index
// of the one chosen. The caller sets m_nCount and m_nPage, runs it, and reads m_nPage unless the
// result is IDCANCEL.
#pragma once

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class CReorderDlg : public CDialog {
  public:
    CReorderDlg();

    int m_nCount = 0;
    // In: the current page index. Out: the chosen item's index, -1 when none is selected.
    int m_nPage = 0;
    CComboBox m_cmbPage;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Only the selection counts: text typed into the combo box's edit field is never read.
    void OnOK() override;
};
