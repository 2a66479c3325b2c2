// The note window's commands: the "@" menu and the six tool bar buttons.
#include "app/CNoteDlg.h"
#include "dialogs/CAboutDlg.h"
#include "dialogs/CReorderDlg.h"
#include "dialogs/CToolsDlg.h"
#include "platform/files/CFileException.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/MessageBox.h"
#include "res/Strings.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"
#include "settings/CSettingsDlg.h"
#include "store/FolderMove.h"

namespace {

// Raised by the folder change's store step when the settings file takes no new folder.
struct SettingsNotWritten {};

// One message for settings that did not reach their file, saying what that means for the pages.
std::u16string SettingsNotWrittenText(bool moving, const std::u16string& folder) {
    std::u16string text = u"The settings could not be saved: their file ";
    text += CAppSettings::FileName();
    text += u" cannot be written.";
    if (moving) text += u" The notes were not moved and stay in " + folder + u".";
    return text;
}

}  // namespace

void CNoteDlg::OnNewNote() {
    EndInkChange();
    m_pBook->NewPage();
    ShowPage();
}

void CNoteDlg::OnFirstPage() {
    EndInkChange();
    m_pBook->FirstPage();
    ShowPage();
}

void CNoteDlg::OnLastPage() {
    EndInkChange();
    m_pBook->LastPage();
    ShowPage();
}

void CNoteDlg::OnPrevPage() {
    EndInkChange();
    if (m_pBook->GetCurrent() > 0) m_pBook->GoToPage(m_pBook->GetCurrent() - 1);
    ShowPage();
}

void CNoteDlg::OnNextPage() {
    EndInkChange();
    if (m_pBook->GetCurrent() < m_pBook->GetCount() - 1)
        m_pBook->GoToPage(m_pBook->GetCurrent() + 1);
    ShowPage();
}

void CNoteDlg::OnClearNote() {
    if (MessageBox(u"Clear current note?", u"Confirm", MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    BeginInkChange();
    GetCanvas()->Clear();
    EndInkChange();
    ShowPage();
    ArmAutosave();
}

void CNoteDlg::OnDeleteNote() {
    if (MessageBox(u"Delete current note?", u"Confirm", MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    EndInkChange();
    // The page's steps go with it; the only page is cleared instead of deleted, and a blank page
    // in its place has no steps either. A delete that failed before it was done keeps them.
    const int page = m_pBook->GetCurrent();
    const int count = m_pBook->GetCount();
    try {
        m_pBook->DeletePage();
    } catch (...) {
        if (m_pBook->GetCount() < count) m_history.PageDeleted(page);
        throw;
    }
    m_history.PageDeleted(page);
    m_pBook->GoToPage(m_pBook->GetCurrent());
    ShowPage();
}

void CNoteDlg::OnMoveNote() {
    CReorderDlg dlg;
    dlg.m_nCount = m_pBook->GetCount();
    dlg.m_nPage = m_pBook->GetCurrent();
    if (dlg.DoModal() == IDCANCEL) return;
    EndInkChange();
    // The page takes its steps to its new place, once the book has moved it.
    const int from = m_pBook->GetCurrent();
    const int to = dlg.m_nPage;
    auto follow = [&] {
        if (to != from && m_pBook->GetCurrent() == to) m_history.PageMoved(from, to);
    };
    try {
        m_pBook->MovePage(to);
    } catch (...) {
        follow();
        throw;
    }
    follow();
    m_pBook->GoToPage(m_pBook->GetCurrent());
    ShowPage();
}

void CNoteDlg::OnRevertNote() {
    if (MessageBox(LoadResString(IDS_UNDO_ALL), {}, MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    BeginInkChange();
    m_pBook->RevertPage();
    EndInkChange();
    ShowPage();
    ArmAutosave();
}

// The dialog hands its choices back through the store. Nothing is drawn here: the paint that
// follows the dialog's closing shows the page on its new paper.
void CNoteDlg::OnTools() {
    CToolsDlg dlg;
    if (dlg.DoModal() == IDCANCEL) return;
    CAppSettings settings;
    m_pPens->ChooseSize(settings.ReadSize());
    m_pPens->ChooseInk(settings.ReadInk());
    const int note = settings.ReadNote();
    if (note != m_pPaper->GetNote()) m_pPaper->RetintPaper(note, m_pPaper->GetOpacity());
    m_nTool = Tool(settings.ReadCurrTool());
    m_pToolCombo->SetCurSel(int(m_nTool) - 1);
}

void CNoteDlg::OnSettings() {
    CSettingsDlg dlg(nullptr, CSettingsDlg::SaveFolder::handedBack);
    if (dlg.DoModal() == IDCANCEL) return;
    CWaitCursor wait;
    CAppSettings settings;
    const int opacity = settings.ReadOpacity();
    if (opacity != m_pPaper->GetOpacity()) m_pPaper->RetintPaper(m_pPaper->GetNote(), opacity);
    m_nPgNoPos = Corner(settings.ReadPageNoPos());

    // The stored folder must be where a start finds the pages: the old one until the note book
    // has made the new one safe to open, and the old one again if the files went back, so the
    // dialog hands the folder back rather than store it. A failure ends the command in the
    // file-error box with the book where it was.
    const std::u16string folder = dlg.GetChosenFolder();
    const bool moving = !FolderMove::SameFolder(m_pBook->GetFolder(), folder);
    if (!dlg.WasStored()) {
        MessageBox(SettingsNotWrittenText(moving, m_pBook->GetFolder()), {}, MB_OK | MB_ICONERROR);
        return;
    }
    try {
        m_pBook->SetFolder(folder, [](const std::u16string& stored) {
            if (!CAppSettings().WriteSavePath(stored)) throw SettingsNotWritten{};
        });
    } catch (const SettingsNotWritten&) {
        m_strSavePath = m_pBook->GetFolder();
        MessageBox(SettingsNotWrittenText(moving, m_pBook->GetFolder()), {}, MB_OK | MB_ICONERROR);
        return;
    } catch (const CFileException&) {
        m_strSavePath = m_pBook->GetFolder();
        throw;
    }
    m_strSavePath = m_pBook->GetFolder();
}

void CNoteDlg::OnAbout() {
    CAboutDlg dlg;
    dlg.DoModal();
}

void CNoteDlg::OnExit() {
    if (SaveBeforeClosing()) EndDialog(0);
}
