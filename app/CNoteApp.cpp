#include "app/CNoteApp.h"

#include "app/CNoteDlg.h"

BOOL CNoteApp::InitInstance() {
    CNoteDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
