// The About box: dialog 187, the program's picture, closed by lifting the stylus anywhere on it
// or by Escape, Enter or Space.
#pragma once

#include "platform/ui/CDialog.h"

class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(CWnd* pParentWnd = nullptr);

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

  protected:
    // Ends the box with 0, not IDOK: the callers ignore the result, and a lift is no OK.
    void OnLButtonUp(UINT nFlags, CPoint point);
    // Escape, Enter and Space close it as a tap does: the keys a desktop user tries first.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
};
