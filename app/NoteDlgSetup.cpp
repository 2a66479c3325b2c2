// The note window's set-up and tear-down.
#include "app/CNoteApp.h"
#include "app/CNoteDlg.h"

#include <stdexcept>

#include "dialogs/CAboutDlg.h"
#include "platform/files/CFileException.h"
#include "platform/files/Folder.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"

namespace {
constexpr const char16_t* kBookInUse =
    u"This note book is open in another Skrivo, or another program holds its folder's lock "
    u"(notelock.dat). Close it there and start Skrivo again.";
}  // namespace

CNoteDlg::CNoteDlg() : CDialog(IDD_NOTE_DIALOG) {
    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr;
}

CNoteDlg::~CNoteDlg() = default;

BOOL CNoteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CenterWindow();

    MakeParts();
    try {
        if (!OpenNoteBook()) {
            // The program that has the book open may be starting up still: it is asked for a
            // while to show its window; else the user is told, and nothing here is written.
            m_pBook.reset();
            m_outcome = Outcome::bookInUse;
            auto* app = dynamic_cast<CNoteApp*>(AfxGetApp());
            if (app == nullptr || !app->AskRunningProgramToShow())
                MessageBox(kBookInUse, {}, MB_OK | MB_ICONERROR);
            else
                m_outcome = Outcome::ok;
            EndDialog(IDCANCEL);
            return TRUE;
        }
    } catch (...) {
        // The book is let go unsaved (nothing was drawn yet) and the window never runs; the
        // dialog boundary tells the failure.
        m_pBook.reset();
        EndDialog(IDCANCEL);
        throw;
    }
    return TRUE;
}

void CNoteDlg::MakeParts() {
    CRect rect;
    GetWindowRect(&rect);
    m_nWidth = rect.right - rect.left;
    m_nHeight = rect.bottom - rect.top;

    m_pPaper = std::make_unique<CPaper>(m_nWidth, m_nHeight);

    // The bar is built from the program's own resources: a part that cannot be made is a broken
    // build, which ends the set-up at the dialog boundary rather than run without the selector.
    const bool barMade =
        m_cmdBar.Create(this) && m_cmdBar.InsertMenuBar(IDR_MENU) && m_cmdBar.InsertSeparator(6);
    m_pToolCombo = barMade
                       ? m_cmdBar.InsertComboBox(55, CBS_DROPDOWNLIST | WS_VSCROLL, IDC_TOOL_COMBO)
                       : nullptr;
    if (m_pToolCombo == nullptr || !m_cmdBar.LoadToolBar(IDR_TOOLBAR))
        throw std::logic_error("the note window's command bar could not be built");
    m_pToolCombo->AddString(u"Hand");
    m_pToolCombo->AddString(u"Pen");
    m_pToolCombo->AddString(u"Eraser");
    m_pToolCombo->SetCurSel(0);

    m_bPenDown = false;
    m_pPens = std::make_unique<CInkPens>();

    m_pBook = std::make_unique<CNoteBook>(m_nWidth, m_nHeight, m_prompt);
    m_pBook->SetPaper(m_pPaper->GetBitmap());
}

bool CNoteDlg::OpenNoteBook() {
    CAppSettings settings;
    m_strSavePath = settings.ReadSavePath();
    // False for a folder that is there already; one that cannot be made shows as the file error
    // of the first save into it.
    static_cast<void>(Folder::Create(m_strSavePath));
    // Before anything else is read or written: a book open in another program stays its alone.
    m_pBook->SetFolder(m_strSavePath);
    try {
        if (!m_pBook->LockFolder()) return false;
    } catch (const CFileException&) {
        // A folder where the lock file cannot be made cannot be written by another program
        // either; its first save tells what is wrong with it.
    }
    if (auto* app = dynamic_cast<CNoteApp*>(AfxGetApp())) app->ListenAsNoteBook();

    // The paper keeps the note colour and the opacity it was tinted with.
    {
        CClientDC dc(this);
        m_pPaper->CapturePaper(&dc, settings.ReadNote(), settings.ReadOpacity());
    }

    m_pBook->NewPage()->SetModified(false);
    const bool hasStoredPages = m_pBook->LoadIndex();

    // A stored page is always opened when there are any: the recent one, else the first, so that
    // the blank page made above never stands in for stored page 1 and is never saved over it.
    if (hasStoredPages) {
        // Compared before it is made an index: a stored value may be any int.
        const int recent = settings.ReadRecentPage();
        m_pBook->GoToPage((recent >= 1 && recent <= m_pBook->GetCount()) ? recent - 1 : 0);
    }

    m_pPens->ChooseSizeLeavingHairlinePens(settings.ReadSize());
    m_pPens->ChooseInk(settings.ReadInk());

    m_nTool = Tool::Pen;
    settings.WriteCurrTool(int(Tool::Pen));
    m_pToolCombo->SetCurSel(int(Tool::Pen) - 1);

    m_nPgNoPos = Corner(settings.ReadPageNoPos());

    if (settings.CountRun() == 1) {
        CAboutDlg about;
        about.DoModal();
    }
    return true;
}

bool CNoteDlg::SaveBeforeClosing() {
    CInkCanvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsModified()) return true;
    try {
        // False: the page's stored file could not be read and the user chose to keep it.
        if (!m_pBook->SavePage()) canvas->SetModified(false);
    } catch (const CFileException& e) {
        const std::u16string question =
            e.ErrorMessage() + u"\n\nClose Skrivo anyway and lose the changes to this page?";
        if (MessageBox(question, {}, MB_YESNO | MB_ICONEXCLAMATION) == IDNO) return false;
        canvas->SetModified(false);
    }
    return true;
}

void CNoteDlg::OnOK() {
    if (SaveBeforeClosing()) CDialog::OnOK();
}

void CNoteDlg::OnCancel() {
    if (SaveBeforeClosing()) CDialog::OnCancel();
}

BOOL CNoteDlg::DestroyWindow() {
    // A window whose book never opened has no page to remember.
    const bool opened = m_pBook != nullptr;
    const int page = opened ? m_pBook->GetCurrent() : 0;
    m_pBook.reset();
    m_pPens.reset();
    m_pPaper.reset();
    if (opened) CAppSettings().WriteRecentPage(page + 1);
    return CDialog::DestroyWindow();
}
