// The application object: runs the note window modally; the program ends with it.
#include "app/CNoteApp.h"

#include "app/CNoteDlg.h"
#include "res/Resources.h"

BOOL CNoteApp::InitInstance() {
    // The pictures are drawn with the host's font engine, which exists only from here on.
    RegisterResources();
    CNoteDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
