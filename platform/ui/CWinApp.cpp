// The application object and the entry: the host application lives for the program's run.
#include "platform/ui/CWinApp.h"

#include <QApplication>
#include <memory>

#include "platform/ui/CWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/InstanceChannel.h"
#include "platform/ui/qt/SessionEnd.h"

namespace {
// Set by the CWinApp constructor, so AfxWinMain can find an application object constructed before
// it runs.
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() {
    g_app = this;
}

CWinApp::~CWinApp() {
    ui_detail::closeInstanceListener();
    // Cleared only if it still points here; an object constructed later has taken the place and
    // keeps it.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    return QApplication::exec();
}

void CWinApp::OnEndSession() {
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_ENDSESSION, TRUE, 0);
}

void CWinApp::OnSaveSession() {
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_QUERYENDSESSION, 0, 0);
}

void CWinApp::OnHostLost() {}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return FindIcon(nIDResource);
}

CWinApp* AfxGetApp() {
    return g_app;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    // QApplication holds a reference to its argument count, so this copy is declared before host
    // and outlives it.
    int hostArgc = argc;
    std::unique_ptr<QApplication> host;
    // An application object that already exists is used as it is and not destroyed here.
    if (QCoreApplication::instance() == nullptr)
        host = std::make_unique<QApplication>(hostArgc, argv);
    ui_detail::installSessionEnd();
    ui_detail::setRunning(true);
    // The result of Run is dropped; the exit code comes from ExitInstance, which is called whether
    // or not Run was.
    if (app->InitInstance()) app->Run();
    ui_detail::setRunning(false);
    const int code = app->ExitInstance();
    // Windows that ended hand their widgets to the loop for deletion; let it finish that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
