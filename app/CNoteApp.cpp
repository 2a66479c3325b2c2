// The application object: runs the note window modally; the program ends with it.
#include "app/CNoteApp.h"

#include <poll.h>

#include <filesystem>

#include "app/CNoteDlg.h"
#include "platform/files/DevicePath.h"
#include "platform/registry/Registry.h"
#include "res/Resources.h"

namespace {
constexpr int kAskTries = 20;
constexpr int kAskPauseMillis = 100;
}  // namespace

std::string CNoteApp::InstanceKey() {
    std::error_code error;
    std::filesystem::path root = std::filesystem::weakly_canonical(DevicePath::Root(), error);
    if (error) root = DevicePath::Root();
    std::filesystem::path registry = std::filesystem::weakly_canonical(Registry::FilePath(), error);
    if (error) registry = Registry::FilePath();
    return root.string() + '\n' + registry.string();
}

BOOL CNoteApp::InitInstance() {
    // A second start on the same note book only brings the running program's window forward.
    if (ShowRunningInstance(InstanceKey())) return FALSE;
    // The pictures are drawn with the host's font engine, which exists only from here on.
    RegisterResources();
    CNoteDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    m_nExitCode = dlg.GetOutcome() == CNoteDlg::Outcome::bookInUse ? 1 : 0;
    return FALSE;
}

int CNoteApp::ExitInstance() {
    return m_nExitCode;
}

void CNoteApp::OnHostLost() {
    if (auto* dlg = dynamic_cast<CNoteDlg*>(m_pMainWnd)) dlg->SaveForHostLost();
}

void CNoteApp::ListenAsNoteBook() {
    ListenForInstances(InstanceKey());
}

bool CNoteApp::AskRunningProgramToShow() {
    for (int i = 0; i < kAskTries; ++i) {
        if (ShowRunningInstance(InstanceKey())) return true;
        ::poll(nullptr, 0, kAskPauseMillis);
    }
    return false;
}
