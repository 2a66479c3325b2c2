// The Re-Order Note dialog. It touches no file; the note book moves the page.
#include "dialogs/CReorderDlg.h"

#include <string>

#include "platform/ui/CDataExchange.h"
#include "res/resource.h"

CReorderDlg::CReorderDlg() : CDialog(IDD_REORDER) {}

void CReorderDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REORDER_PAGE, m_cmbPage);
}

BOOL CReorderDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Item k reads k + 1, the page number of index k.
    // Counted by index, so that the last number never steps past the largest int.
    for (int i = 0; i < m_nCount; ++i) {
        const std::string number = std::to_string(i + 1);
        m_cmbPage.AddString(std::u16string(number.begin(), number.end()));
    }
    m_cmbPage.SetCurSel(m_nPage);
    return TRUE;
}

void CReorderDlg::OnOK() {
    m_nPage = m_cmbPage.GetCurSel();
    CDialog::OnOK();
}
