// A dialog made from a registered template: DoModal runs it in a real nested loop in which other
// windows take no input but go on with their timers and paints. DestroyWindow runs whenever a
// modal run ends, before DoModal returns; the windows the dialog covered are then painted again.
#pragma once

#include "platform/ui/CWnd.h"

class CDataExchange;

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    // Makes the window from the template, runs OnInitDialog, shows it and runs the loop until
    // EndDialog; returns its result, or -1 when the template is not registered.
    virtual INT_PTR DoModal();
    // Makes the window modeless: OnInitDialog, then shown. False when the template is missing.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends the modal run with the result once control is back in its loop.
    void EndDialog(int nResult);

    // Base version: the data exchange into the controls (UpdateData(FALSE)); returns TRUE.
    virtual BOOL OnInitDialog();
    // EndDialog(IDOK) after UpdateData(TRUE); EndDialog(IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();
    // Binds controls (DDX_Control) and moves data; the base version does nothing.
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    BOOL DestroyWindow() override;

    UINT GetTemplateId() const { return m_nIDTemplate; }
    bool IsRunningModal() const { return m_bRunningModal; }
    // EndDialog was called since the run began: the loop returns once control is back in it.
    bool HasEnded() const { return m_bEnded; }

  protected:
    // WM_CLOSE ends the dialog as if cancelled; the OK and Cancel commands call OnOK and OnCancel.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

  private:
    bool MakeWindow();

    bool m_bRunningModal = false;
    bool m_bEnded = false;
    int m_nResult = 0;
    struct Loop;
    Loop* m_pLoop = nullptr;
};
