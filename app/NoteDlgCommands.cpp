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

void CNoteDlg::OnNewNote() {
    m_pBook->NewPage();
    ShowPage();
}

void CNoteDlg::OnFirstPage() {
    m_pBook->FirstPage();
    ShowPage();
}

void CNoteDlg::OnLastPage() {
    m_pBook->LastPage();
    ShowPage();
}

void CNoteDlg::OnPrevPage() {
    if (m_pBook->GetCurrent() > 0) m_pBook->GoToPage(m_pBook->GetCurrent() - 1);
    ShowPage();
}

void CNoteDlg::OnNextPage() {
    if (m_pBook->GetCurrent() < m_pBook->GetCount() - 1)
        m_pBook->GoToPage(m_pBook->GetCurrent() + 1);
    ShowPage();
}

void CNoteDlg::OnClearNote() {
    if (MessageBox(u"Clear current note?", u"Confirm", MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    GetCanvas()->Clear();
    ShowPage();
}

void CNoteDlg::OnDeleteNote() {
    if (MessageBox(u"Delete current note?", u"Confirm", MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    m_pBook->DeletePage();
    m_pBook->GoToPage(m_pBook->GetCurrent());
    ShowPage();
}

void CNoteDlg::OnMoveNote() {
    CReorderDlg dlg;
    dlg.m_nCount = m_pBook->GetCount();
    dlg.m_nPage = m_pBook->GetCurrent();
    if (dlg.DoModal() == IDCANCEL) return;
    m_pBook->MovePage(dlg.m_nPage);
    m_pBook->GoToPage(m_pBook->GetCurrent());
    ShowPage();
}

void CNoteDlg::OnRevertNote() {
    if (MessageBox(LoadResString(IDS_UNDO_ALL), {}, MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    m_pBook->RevertPage();
    ShowPage();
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
    CSettingsDlg dlg;
    if (dlg.DoModal() == IDCANCEL) return;
    CWaitCursor wait;
    CAppSettings settings;
    const int opacity = settings.ReadOpacity();
    if (opacity != m_pPaper->GetOpacity()) m_pPaper->RetintPaper(m_pPaper->GetNote(), opacity);
    m_nPgNoPos = Corner(settings.ReadPageNoPos());

    // The stored folder must be where a start finds the pages: the old one until the note book
    // has made the new one safe to open, and the old one again if the files went back. A failure
    // ends the command in the file-error box with the book where it was.
    const std::u16string folder = settings.ReadSavePath();
    if (folder != m_pBook->GetFolder()) settings.WriteSavePath(m_pBook->GetFolder());
    try {
        m_pBook->SetFolder(
            folder, [](const std::u16string& stored) { CAppSettings().WriteSavePath(stored); });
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
