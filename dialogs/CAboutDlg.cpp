// The About box. The picture control lets taps through, so the whole box answers the stylus.
#include "dialogs/CAboutDlg.h"

#include "res/resource.h"

// Shows a dialog that ends itself with result 0 on a stylus lift or one of three keys; both
// handlers then still pass the message on to CDialog.
CAboutDlg::CAboutDlg(CWnd* pParentWnd) : CDialog(IDD_ABOUT, pParentWnd) {}

const EventTable& CAboutDlg::GetThisEventTable() {
    using E = EventEntries<CAboutDlg>;
    // Built once, on the first call, and shared by all About boxes. OnLButtonDown is inherited, as
    // this class declares none.
    static const EventTable table(&CDialog::GetThisEventTable,
                                  {
                                      E::Message<WM_LBUTTONDOWN>(&CAboutDlg::OnLButtonDown),
                                      E::Message<WM_LBUTTONUP>(&CAboutDlg::OnLButtonUp),
                                      E::Message<WM_KEYDOWN>(&CAboutDlg::OnKeyDown),
                                  });
    return table;
}

void CAboutDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    EndDialog(0);
    CDialog::OnLButtonUp(nFlags, point);
}

void CAboutDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE || nChar == VK_RETURN || nChar == VK_SPACE) EndDialog(0);
    CDialog::OnKeyDown(nChar, nRepCnt, nFlags);
}
