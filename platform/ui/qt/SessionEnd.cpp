// Signals reach the loop through a self-pipe: the handler only writes one byte (all that is safe
// in a handler), and a socket notifier on the other end runs the end of the session as an event
// like any other, inside whatever loop is running, a dialog's or a message box's included.
#include "platform/ui/qt/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/qt/Guarded.h"
#include "platform/ui/qt/ModalRuns.h"
#include "platform/ui/qt/ShownBoxes.h"

namespace ui_detail {

namespace {

int g_pipe[2] = {-1, -1};
bool g_ending = false;
bool g_running = false;
bool g_installed = false;
QSocketNotifier* g_notifier = nullptr;
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a byte the loop has yet to read: one end is enough.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void drainPipe() {
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void atProcessExit() {
    if (!g_running) return;
    g_running = false;
    g_ending = true;
    // Nothing of the layer is used here: exit() has already destroyed the statics made since the
    // start, the windows' event tables among them.
    CWinApp* app = AfxGetApp();
    try {
        if (app != nullptr) app->OnHostLost();
    } catch (...) {
        // The process ends either way; nobody is left to tell.
    }
}

}  // namespace

void installSessionEnd() {
    if (g_installed) return;
    g_installed = true;
    // A display that goes away can leave a write to its socket: an error to see, not a death.
    std::signal(SIGPIPE, SIG_IGN);
    std::atexit(atProcessExit);
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        g_notifier =
            new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, [] {
            drainPipe();
            endSession();
        });
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    }
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(gui, &QGuiApplication::commitDataRequest, [](QSessionManager&) {
            CWinApp* app = AfxGetApp();
            if (app != nullptr) CallGuarded([app] { app->OnSaveSession(); });
        });
        QObject::connect(gui, &QCoreApplication::aboutToQuit, [] { endSession(); });
    }
}

void resetSessionEnd() {
    g_ending = false;
}

bool sessionEnding() {
    return g_ending;
}

void endSession() {
    if (g_ending) return;
    g_ending = true;
    // Each box's own loop ends as its Cancel (No for a question) ends it, once control is back.
    cancelShownBoxes();
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    endRunsAbove(main);
    if (app != nullptr) CallGuarded([app] { app->OnEndSession(); });
}

void setRunning(bool running) {
    g_running = running;
}

}  // namespace ui_detail
