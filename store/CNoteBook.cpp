// The note book's pages on disk: saving and loading the current page, the index file, and the
// renames that renumber pages. The order of those renames, what a failure undoes, what a crash
// can leave and how the next start gathers it, and which files the count stands on, are the
// design map's "Files and the registry"; this file keeps to it. A change of folder is
// FolderMove's: the note book only keeps its folder in step.
//
// Other programs. A lock on "\notelock.dat" keeps a second program out of the folder. Sync tools
// and other programs may still change files: the book remembers the identity, size and change time
// of the current page's file and of the index as it read or wrote them, and writes over neither
// once it changed. A page file changed from outside keeps the outside version, and the book's
// version becomes a new page at the end; an index changed from outside has the count taken again
// from the page files before the next page command, so pages that came or went are counted once.
//
// The autosave writes a copy of the current page on a thread of its own (CBackgroundSave); every
// operation that touches the folder first waits for it and takes its outcome.
#include "store/CNoteBook.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/files/CFile.h"
#include "platform/files/CSafeFile.h"
#include "platform/files/Folder.h"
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
    FinishAutosave();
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
    // The folder is left as it was found: a synced folder carries no lock file to elsewhere.
    if (m_pLock) m_pLock->RemoveAndRelease();
}

void CNoteBook::SetPaper(CBitmap* hPaper) {
    m_pCanvas->SetPaper(hPaper);
}

void CNoteBook::SetFolder(const std::u16string& folder,
                          const FolderMove::StoreFolder& storeFolder) {
    FinishAutosave();
    if (m_strFolder.empty() || FolderMove::SameFolder(m_strFolder, folder)) {
        m_strFolder = folder;
        return;
    }
    // The book's own renames change the files' change times: what was as known before the move
    // is known again at its new place.
    const bool pageAsKnown = m_pageKnown && StillAsKnown(PageFileName(m_nCurrent), m_pageKnown);
    const bool indexAsKnown = m_indexKnown && StillAsKnown(FolderFile(kIndexName), m_indexKnown);
    std::unique_ptr<CBookLock> newLock;
    // The lock is the new folder's first file: the move would make the folder a moment later.
    if (m_pLock) static_cast<void>(Folder::Create(folder));
    if (m_pLock && CBookLock::Take(folder, newLock) == CBookLock::Result::heldElsewhere) {
        throw CFileException(CFileException::sharingViolation, folder + NoteFolder::kLockName,
                             EWOULDBLOCK, CFileException::opOpen);
    }
    try {
        FolderMove::Move(m_strFolder, folder, storeFolder, [this] { RecoverMoveFile(); });
    } catch (...) {
        // The lock stays with the folder the book is in after the failure.
        if (newLock && m_strFolder == folder) std::swap(m_pLock, newLock);
        if (newLock) newLock->RemoveAndRelease();
        throw;
    }
    if (newLock) {
        m_pLock->RemoveAndRelease();
        m_pLock = std::move(newLock);
    }
    m_strFolder = folder;
    if (pageAsKnown) m_pageKnown = FileIdentity::Of(PageFileName(m_nCurrent));
    if (indexAsKnown) m_indexKnown = FileIdentity::Of(FolderFile(kIndexName));
}

bool CNoteBook::LockFolder() {
    if (m_pLock && m_pLock->GetFolder() == m_strFolder) return true;
    std::unique_ptr<CBookLock> lock;
    if (CBookLock::Take(m_strFolder, lock) == CBookLock::Result::heldElsewhere) return false;
    m_pLock = std::move(lock);
    return true;
}

std::u16string CNoteBook::PageFileName(int n) const {
    return m_strFolder + PageName(n);
}

CInkCanvas* CNoteBook::NewPage() {
    NoticeOutsideChanges();
    if (m_pCanvas->IsModified() && !SavePage()) return m_pCanvas.get();
    // The blank page made at set-up comes before the stored pages are counted.
    if (m_nCount > 0) TakeInFilesAfterTheLastPage();
    if (m_nCount >= m_nMaxCount) {
        m_prompt.MessageBox(kBookFull, {}, MB_OK | MB_ICONEXCLAMATION);
        return m_pCanvas.get();
    }
    m_pCanvas->Clear();
    m_bKeepFile = false;
    m_bAutosaved = false;
    m_pageKnown.reset();
    m_pCanvas->SetNew(true);
    m_nCurrent = m_nCount;
    m_nCount = m_nCount + 1;
    m_pCanvas->SetModified(true);
    return m_pCanvas.get();
}

CInkCanvas* CNoteBook::GoToPage(int n) {
    NoticeOutsideChanges();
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
    FinishAutosave();
    if (!StillAsKnown(PageFileName(m_nCurrent), m_pageKnown))
        return KeepAsNewPage(Kept::changedOutside);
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
    if (n == m_nCurrent) m_pageKnown = FileIdentity::Of(PageFileName(n));
}

void CNoteBook::LoadPage(int n) {
    FinishAutosave();
    if (n < 0 || n >= m_nCount) return;
    // Looked at before the read: a change in between then reads as a change, never the reverse.
    m_pageKnown = FileIdentity::Of(PageFileName(n));
    m_bAutosaved = false;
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
    if (m_bKeepFile)
        ShowBlank();
    else
        KeepOpenedCopy();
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
    FinishAutosave();
    NoticeOutsideChanges();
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
    m_indexKnown = FileIdentity::Of(FolderFile(kIndexName));
    m_nIndexCount = count;
    m_bIndexLooked = true;
}

bool CNoteBook::LoadIndex() {
    FinishAutosave();
    FolderMove::Finish(m_strFolder);
    m_indexKnown = FileIdentity::Of(FolderFile(kIndexName));
    m_bIndexLooked = true;
    m_nIndexCount = NoteFolder::ReadIndexCount(m_strFolder).value_or(-1);
    const NoteFolder::StartPages start = NoteFolder::FindStartPages(m_strFolder);
    if (start.parkedAt >= 0) CFile::Rename(FolderFile(kTempName), PageFileName(start.parkedAt));
    m_nCount = std::max(m_nCurrent + 1, start.count);
    return start.stored;
}

void CNoteBook::NoticeOutsideChanges() {
    FinishAutosave();
    if (!m_bIndexLooked) return;
    // The count is read as well: a rewrite in place within one tick of the clock that keeps the
    // size leaves the identity as it was, and the index is only four bytes.
    const std::optional<int> indexCount = NoteFolder::ReadIndexCount(m_strFolder);
    if (StillAsKnown(FolderFile(kIndexName), m_indexKnown) &&
        indexCount.value_or(-1) == m_nIndexCount)
        return;
    m_indexKnown = FileIdentity::Of(FolderFile(kIndexName));
    const int count =
        NoteFolder::CountPages(NoteFolder::StoredPages(m_strFolder), indexCount.value_or(0));
    m_nCount = std::max(m_nCurrent + 1, count);
    m_nIndexCount = indexCount.value_or(-1);
}

bool CNoteBook::SaveWithoutAsking() {
    FinishAutosave();
    if (!m_pCanvas->IsModified()) return true;
    if (m_bKeepFile) return KeepAsNewPage(Kept::unreadable);
    return SavePage();
}

bool CNoteBook::KeepAsNewPage(Kept why) {
    const int changed = m_nCurrent;
    NoticeOutsideChanges();
    TakeInFilesAfterTheLastPage();
    if (m_nCount >= m_nMaxCount) {
        m_pCanvas->SetModified(true);
        m_prompt.MessageBox(kBookFull, {}, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_nCurrent = m_nCount;
    m_nCount = m_nCount + 1;
    m_pageKnown.reset();
    m_bKeepFile = false;
    m_bAutosaved = false;
    m_pCanvas->SetNew(true);
    m_pCanvas->SetModified(true);
    WritePage(m_nCurrent);
    m_pCanvas->SetModified(false);
    WriteIndex();
    const std::string was = std::to_string(changed + 1);
    const std::string now = std::to_string(m_nCurrent + 1);
    const std::string text =
        why == Kept::changedOutside
            ? "Another program changed the file of note " + was +
                  " while it was open here. That version stays note " + was +
                  "; the note as it was here is kept as note " + now + "."
            : "Note " + was +
                  " could not be read, and its file was kept as it was; the note as "
                  "it was here is kept as note " +
                  now + ".";
    m_prompt.MessageBox(std::u16string(text.begin(), text.end()), {}, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CNoteBook::KeepOpenedCopy() {
    BITMAP info;
    m_pCanvas->GetInkBitmapInfo(&info);
    if (!m_pOpened || m_pOpened->width() != info.bmWidth || m_pOpened->height() != info.bmHeight)
        m_pOpened = std::make_unique<Dib24>(Dib24::ForOverwrite(info.bmWidth, info.bmHeight));
    m_pOpened->CopyFromSurface(0, 0, info.bmWidth, info.bmHeight,
                               *m_pCanvas->GetInkDC()->GetSurface(), 0, 0);
}

PageSnapshot CNoteBook::SnapshotForAutosave() {
    BITMAP info;
    m_pCanvas->GetInkBitmapInfo(&info);
    PageSnapshot snapshot;
    snapshot.pagePath = PageFileName(m_nCurrent);
    snapshot.rows = m_nHeight;
    snapshot.columns = m_nWidth;
    snapshot.picture = Dib24::ForOverwrite(info.bmWidth, info.bmHeight);
    snapshot.picture.CopyFromSurface(0, 0, info.bmWidth, info.bmHeight,
                                     *m_pCanvas->GetInkDC()->GetSurface(), 0, 0);
    snapshot.knownPage = m_pageKnown;
    snapshot.writeIndex = m_nCount != m_nIndexCount;
    snapshot.indexPath = FolderFile(kIndexName);
    snapshot.count = m_nCount;
    snapshot.knownIndex = m_indexKnown;
    m_nSavingCount = m_nCount;
    m_pCanvas->SetModified(false);
    return snapshot;
}

bool CNoteBook::StartAutosave(std::function<void()> done) {
    // A page whose file could not be read is kept until the user agrees to replace it, which
    // only a page command asks.
    if (!m_pCanvas->IsModified() || m_bKeepFile || m_save.Pending() || m_strFolder.empty())
        return false;
    PageSnapshot snapshot = SnapshotForAutosave();
    try {
        m_save.Start(std::move(snapshot), std::move(done));
    } catch (...) {
        // No thread to write it: the page is still to be saved.
        m_pCanvas->SetModified(true);
        throw;
    }
    return true;
}

void CNoteBook::FinishAutosave() {
    const std::optional<SaveOutcome> outcome = m_save.Wait();
    if (!outcome) return;
    switch (outcome->kind) {
        case SaveOutcome::Kind::written:
            m_pageKnown = outcome->page;
            if (outcome->indexWritten) {
                m_indexKnown = outcome->index;
                m_nIndexCount = m_nSavingCount;
            }
            m_bAutosaved = true;
            m_bSaveFailureTold = false;
            break;
        case SaveOutcome::Kind::pageChanged:
            m_pCanvas->SetModified(true);
            KeepAsNewPage(Kept::changedOutside);
            break;
        case SaveOutcome::Kind::failed:
            m_pCanvas->SetModified(true);
            if (!m_bSaveFailureTold) {
                m_bSaveFailureTold = true;
                m_prompt.MessageBox(outcome->error, {}, MB_OK | MB_ICONERROR);
            }
            break;
    }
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
    NoticeOutsideChanges();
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
    NoticeOutsideChanges();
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
    FinishAutosave();
    if (m_bAutosaved && m_pOpened && !m_pCanvas->IsNew()) {
        // The file holds an autosave: the page comes back from the copy kept when it was opened,
        // and is written again as any change is.
        m_pOpened->CopyToSurface(*m_pCanvas->GetInkDC()->GetSurface(), 0, 0, m_pOpened->width(),
                                 m_pOpened->height(), 0, 0);
        m_pCanvas->SetModified(true);
        return m_pCanvas.get();
    }
    if (m_pCanvas->IsModified() && !m_pCanvas->IsNew()) {
        m_pCanvas->SetModified(false);
        LoadPage(m_nCurrent);
    }
    return m_pCanvas.get();
}
