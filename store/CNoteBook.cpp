// The note book's pages on disk: saving and loading the current page, the index file, and the
// renames that renumber pages. The order of those renames, what a failure undoes, what a crash
// can leave and how the next start gathers it, and which files the count stands on, are the
// design map's "Files and the registry"; this file keeps to it. A change of folder is
// FolderMove's: the note book only keeps its folder in step.
#include "store/CNoteBook.h"

#include <algorithm>

#include "platform/files/CFile.h"
#include "platform/files/CSafeFile.h"
#include "res/Strings.h"
#include "res/resource.h"
#include "store/CPageFile.h"
#include "store/CRenameJournal.h"
#include "store/FolderMove.h"
#include "store/NoteFolder.h"

namespace {

using NoteFolder::kIndexName;
using NoteFolder::kTempName;
using NoteFolder::PageName;

constexpr const char16_t* kOpenFailure = u"Open note failure";
constexpr const char16_t* kNotSaved = u"The changes to this note could not be saved.";
constexpr const char16_t* kBookFull =
    u"This note book holds as many notes as it can: no new note can be added.";
constexpr const char16_t* kReplaceQuestion =
    u"This note could not be read when it was opened, and its file was kept as it was. "
    u"Replace that file with the note as it is now?";

bool Exists(const std::u16string& path) {
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

// A parked page to take in: never a folder or a pipe that happens to have its name.
bool IsParkedFile(const std::u16string& path) {
    CFileStatus status;
    return CFile::GetStatus(path, status) && !status.m_isDirectory && !status.m_isSpecial;
}

}  // namespace

CNoteBook::CNoteBook(int width, int height, CUserPrompt& prompt, int maxCount)
    : m_prompt(prompt),
      m_nHeight(height),
      m_nWidth(width),
      m_nMaxCount(maxCount),
      m_pCanvas(std::make_unique<CInkCanvas>(width, height, prompt)) {}

CNoteBook::~CNoteBook() {
    if (m_pCanvas->IsModified()) {
        // Nobody is left to catch the failure: tell it here and let the tear-down finish.
        try {
            SavePage();
        } catch (const CFileException& error) {
            m_prompt.MessageBox(error.ErrorMessage(), {}, MB_OK | MB_ICONERROR);
        } catch (...) {
            m_prompt.MessageBox(kNotSaved, {}, MB_OK | MB_ICONERROR);
        }
    }
}

void CNoteBook::SetPaper(CBitmap* hPaper) {
    m_pCanvas->SetPaper(hPaper);
}

void CNoteBook::SetFolder(const std::u16string& folder,
                          const FolderMove::StoreFolder& storeFolder) {
    if (!m_strFolder.empty() && !FolderMove::SameFolder(m_strFolder, folder)) {
        FolderMove::Move(m_strFolder, folder, storeFolder, [this] { RecoverMoveFile(); });
    }
    m_strFolder = folder;
}

std::u16string CNoteBook::PageFileName(int n) const {
    return m_strFolder + PageName(n);
}

CInkCanvas* CNoteBook::NewPage() {
    if (m_pCanvas->IsModified() && !SavePage()) return m_pCanvas.get();
    // The blank page made at set-up comes before the stored pages are counted.
    if (m_nCount > 0) TakeInFilesAfterTheLastPage();
    if (m_nCount >= m_nMaxCount) {
        m_prompt.MessageBox(kBookFull, {}, MB_OK | MB_ICONEXCLAMATION);
        return m_pCanvas.get();
    }
    m_pCanvas->Clear();
    m_bKeepFile = false;
    m_pCanvas->SetNew(true);
    m_nCurrent = m_nCount;
    m_nCount = m_nCount + 1;
    m_pCanvas->SetModified(true);
    return m_pCanvas.get();
}

CInkCanvas* CNoteBook::GoToPage(int n) {
    if (n < 0 || n >= m_nCount) return nullptr;
    if (m_pCanvas->IsModified() && !SavePage()) return m_pCanvas.get();
    m_nCurrent = n;
    LoadPage(n);
    return m_pCanvas.get();
}

CInkCanvas* CNoteBook::FirstPage() {
    return GoToPage(0);
}

CInkCanvas* CNoteBook::LastPage() {
    return GoToPage(m_nCount - 1);
}

bool CNoteBook::SavePage() {
    if (m_bKeepFile &&
        m_prompt.MessageBox(kReplaceQuestion, {}, MB_YESNO | MB_ICONQUESTION) == IDNO) {
        return false;
    }
    WritePage(m_nCurrent);
    m_pCanvas->SetModified(false);
    m_bKeepFile = false;
    WriteIndex();
    return true;
}

void CNoteBook::WritePage(int n) {
    if (n < 0 || n >= m_nCount)
        throw CFileException(CFileException::badPath, PageFileName(n), 0, CFileException::opCreate);
    const CUserPrompt::WaitCursor wait(m_prompt);
    CSafeFile file(PageFileName(n));
    CPageFile::WriteHeader(file, m_nHeight, m_nWidth);
    BITMAP info;
    m_pCanvas->GetInkBitmapInfo(&info);
    CPageFile::WritePixels(file, m_pCanvas->GetInkDC(), info);
    file.Commit();
}

void CNoteBook::LoadPage(int n) {
    if (n < 0 || n >= m_nCount) return;
    CPageFile::Result result = CPageFile::Result::damaged;
    std::u16string failure = kOpenFailure;
    {
        CFile file;
        CFileStatus status;
        CFileException openError;
        if (!file.Open(PageFileName(n), CFile::modeRead | CFile::typeBinary, &openError) ||
            !CFile::GetStatus(PageFileName(n), status)) {
            // Blank, never the ink of the page before, which a save would put over this one.
            // Whatever stands at the name (a file that cannot be read, a link that leads out of
            // the device, a pipe) is kept until the user agrees to replace it; a missing file
            // has nothing to keep.
            m_bKeepFile = openError.m_cause != CFileException::fileNotFound;
            if (m_bKeepFile) m_pCanvas->SetNew(false);
            ShowBlank();
            m_prompt.MessageBox(m_bKeepFile ? std::u16string(kOpenFailure) + u"\n\n" +
                                                  openError.ErrorMessage()
                                            : std::u16string(kOpenFailure));
            return;
        }
        BITMAP info;
        m_pCanvas->GetInkBitmapInfo(&info);
        CPageFile::FileSource source(file, static_cast<unsigned long long>(status.m_size));
        try {
            result = CPageFile::ReadPageFile(source, m_pCanvas->GetInkDC(), info);
        } catch (const CFileException& error) {
            failure = error.ErrorMessage();
        }
    }
    m_pCanvas->SetNew(false);

    // A file that cannot be shown is shown as a blank page, never with the ink of the page
    // before, so that a save can never put another page's ink over it.
    m_bKeepFile = result == CPageFile::Result::newer || result == CPageFile::Result::damaged;
    if (m_bKeepFile) ShowBlank();
    switch (result) {
        case CPageFile::Result::loaded:
            break;
        case CPageFile::Result::cropped:
            m_prompt.MessageBox(LoadResString(IDS_CROPPED));
            break;
        case CPageFile::Result::newer:
            m_prompt.MessageBox(LoadResString(IDS_NOT_SUPPORTED));
            break;
        case CPageFile::Result::damaged:
            m_prompt.MessageBox(failure);
            break;
    }
}

void CNoteBook::ShowBlank() {
    const bool modified = m_pCanvas->IsModified();
    m_pCanvas->Clear();
    m_pCanvas->SetModified(modified);
}

void CNoteBook::WriteIndex() {
    WriteCount(m_nCount);
}

void CNoteBook::WriteCount(int count) {
    const auto u = static_cast<unsigned>(count);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    CSafeFile file(FolderFile(kIndexName));
    file.Write(bytes, sizeof bytes);
    file.Commit();
}

bool CNoteBook::LoadIndex() {
    FolderMove::Finish(m_strFolder);
    const NoteFolder::StartPages start = NoteFolder::FindStartPages(m_strFolder);
    if (start.parkedAt >= 0) CFile::Rename(FolderFile(kTempName), PageFileName(start.parkedAt));
    m_nCount = std::max(m_nCurrent + 1, start.count);
    return start.stored;
}

void CNoteBook::RecoverMoveFile() {
    if (!IsParkedFile(FolderFile(kTempName))) return;
    TakeInFilesAfterTheLastPage();
    // A full book has no place for it: it stays parked, and the move or delete that would park
    // another page there fails with the file error.
    if (m_nCount >= m_nMaxCount) return;
    // In a session a gap may be the current page, shown but not yet saved: the parked page goes
    // after the last one instead.
    CFile::Rename(FolderFile(kTempName), PageFileName(m_nCount));
    m_nCount = m_nCount + 1;
    WriteIndex();
}

void CNoteBook::TakeInFilesAfterTheLastPage() {
    while (m_nCount < m_nMaxCount && Exists(PageFileName(m_nCount))) ++m_nCount;
}

void CNoteBook::DeletePage() {
    if (m_nCount <= 1) {
        m_pCanvas->Clear();
        return;
    }
    const CUserPrompt::WaitCursor wait(m_prompt);
    RecoverMoveFile();

    const std::u16string temp = FolderFile(kTempName);
    CRenameJournal journal;
    bool parked = false;
    {
        CFile current;
        if (current.Open(PageFileName(m_nCurrent), CFile::modeRead | CFile::typeBinary)) {
            current.Close();
            journal.Rename(PageFileName(m_nCurrent), temp);
            parked = true;
        }
    }
    for (int i = m_nCurrent; i <= m_nCount - 2; ++i) {
        journal.Rename(PageFileName(i + 1), PageFileName(i));
    }
    WriteCount(m_nCount - 1);
    journal.Commit();

    m_nCount = m_nCount - 1;
    const bool reload = m_nCurrent > m_nCount - 1;
    if (reload) {
        m_nCurrent = m_nCount - 1;
        LoadPage(m_nCurrent);
    }
    m_pCanvas->SetModified(false);
    if (!parked) return;
    try {
        CFile::Remove(temp);
    } catch (const CFileException&) {
        // The delete is done, but the error ends the command before the caller shows the page
        // that now has this index: the canvas must not go on showing the deleted page's ink
        // under it, where a save would put it over that page.
        if (!reload) LoadPage(m_nCurrent);
        throw;
    }
}

CInkCanvas* CNoteBook::MovePage(int target) {
    if (m_pCanvas->IsModified() && !SavePage()) return m_pCanvas.get();
    if (m_nCount <= 1 || target == m_nCurrent || target < 0 || target > m_nCount - 1) {
        return m_pCanvas.get();
    }
    RecoverMoveFile();

    const std::u16string temp = FolderFile(kTempName);
    CRenameJournal journal;
    journal.Rename(PageFileName(m_nCurrent), temp);
    if (target > m_nCurrent) {
        for (int i = m_nCurrent; i <= target - 1; ++i) {
            journal.Rename(PageFileName(i + 1), PageFileName(i));
        }
    } else {
        for (int i = m_nCurrent; i >= target + 1; --i) {
            journal.Rename(PageFileName(i - 1), PageFileName(i));
        }
    }
    journal.Rename(temp, PageFileName(target));
    journal.Commit();

    m_nCurrent = target;
    LoadPage(m_nCurrent);
    return m_pCanvas.get();
}

CInkCanvas* CNoteBook::RevertPage() {
    if (m_pCanvas->IsModified() && !m_pCanvas->IsNew()) {
        m_pCanvas->SetModified(false);
        LoadPage(m_nCurrent);
    }
    return m_pCanvas.get();
}
