// The application object and the program's entry. The one global application object registers
// itself when constructed; AfxWinMain makes the host application, calls InitInstance and, when
// that returns FALSE (a dialog-based program whose note window has already run), ends.
#pragma once

#include <string>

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

    // The desktop session ends the program: SIGTERM, SIGHUP or SIGINT, or the session manager's
    // quit. By then every dialog and message box above the main window has ended as its Cancel
    // ends it, and none opens any more. By default the main window gets WM_ENDSESSION.
    virtual void OnEndSession();
    // The session manager asks for unsaved work to be saved now: WM_QUERYENDSESSION to the main
    // window.
    virtual void OnSaveSession();
    // The display has gone and the host is ending the process (exit()); the main window's loop
    // never returns. Called once, inside exit(), after the destruction of statics made since the
    // start has begun: an override saves what it keeps in memory through its own objects alone,
    // with no window, dialog, message box or event table of the layer. By default nothing.
    virtual void OnHostLost();

    // One running program per key, whoever starts it: the user's local socket in the runtime
    // folder ($XDG_RUNTIME_DIR, which must be the user's alone), named after the key. True when a
    // program listening under the key took the request to show its window.
    static bool ShowRunningInstance(const std::string& key);
    // Listens under the key from now on: a request to show the window brings the main window to
    // the front; anything else sent there is ignored. False when there is no runtime folder or
    // another program listens under the key.
    bool ListenForInstances(const std::string& key);

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

// Returns the exit code: ExitInstance's result, or 1 when no application object exists.
int AfxWinMain(int argc, char** argv);
