// The note window and the desktop around it: the autosave a second after the page last changed,
// the end of the desktop session (signals, logout, the display gone), and the lock that keeps a
// second program off the note book.
#include "app/CNoteDlg.h"
#include "platform/files/CFileException.h"
#include "platform/ui/WakeUp.h"
#include "settings/CAppSettings.h"

void CNoteDlg::ArmAutosave() {
    if (GetCanvas() != nullptr && GetCanvas()->IsModified())
        SetTimer(kAutosaveTimer, kAutosaveMillis, nullptr);
}

void CNoteDlg::StartAutosave() {
    KillTimer(kAutosaveTimer);
    // The write runs on the book's own thread; its end comes back here as WM_AUTOSAVED.
    m_pBook->StartAutosave(MakeWakeUp(*this, WM_AUTOSAVED));
}

void CNoteDlg::OnAutosaved() {
    const int page = m_pBook->GetCurrent();
    m_pBook->FinishAutosave();
    // Another program changed the page's file: the page shown is now the new one at the end.
    if (m_pBook->GetCurrent() != page) ShowPage();
    // Changed again while the copy was being written, and not failed: its own second.
    if (!m_bPenDown) ArmAutosave();
}

void CNoteDlg::SaveWithoutAsking() {
    if (m_pBook == nullptr) return;
    try {
        m_pBook->SaveWithoutAsking();
    } catch (const CFileException&) {
        // Nobody is there to tell; the page file keeps its last save.
    }
    CAppSettings().WriteRecentPage(m_pBook->GetCurrent() + 1);
}

void CNoteDlg::SaveForHostLost() {
    if (m_pBook == nullptr) return;
    try {
        m_pBook->SaveWithoutAsking();
    } catch (const CFileException&) {
        // Nobody is there to tell.
    }
}

void CNoteDlg::OnQueryEndSession() {
    SaveWithoutAsking();
}

void CNoteDlg::OnEndSession() {
    KillTimer(kAutosaveTimer);
    SaveWithoutAsking();
    EndDialog(IDOK);
}
