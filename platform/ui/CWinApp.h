// The application object and the program's entry. The one global application object registers
// itself when constructed; AfxWinMain makes the host application, calls InitInstance and, when
// that returns FALSE (a dialog-based program whose note window has already run), ends.
#pragma once

#include "platform/ui/UiTypes.h"

class CWnd;

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // TRUE lets Run take over: the host's loop until the last window closes.
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    // The registered icon, or null.
    HICON LoadIcon(UINT nIDResource) const;

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

// Returns the exit code: ExitInstance's result, or 1 when no application object exists.
int AfxWinMain(int argc, char** argv);
