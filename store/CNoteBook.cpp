// The note book's pages on disk: saving and loading the current page, the index file, and the
// renames that renumber pages, arranged so that no failure and no crash loses a page.
//
// How the folder stays whole. Page files and the index file are written through CSafeFile (a new
// file beside, flushed, renamed over), so each is always old or new, never cut short. Delete and
// move only rename, in an order in which every page always exists under some name:
// - Move parks the page in "\notetemp.dat", shifts the pages between one step towards the gap it
//   left, and renames the parked file into the gap, which has reached the target.
// - Delete parks the page in "\notetemp.dat" too, shifts the later pages down over the gap, writes
//   the smaller count, and only then removes the parked file.
// A rename or write that fails undoes the renames made so far and raises the file error, leaving
// the folder as it was. A crash leaves at most one gap plus "\notetemp.dat", or the parked file
// with no gap, or a saved page file the index does not count yet. LoadIndex at the next start
// puts the parked file into the first gap (else after the last page) and takes the count from the
// page files present, so every page is found. A parked file met later in a session (an undo or a
// removal that failed) becomes a page of its own at the end before the next move or delete.
//
// The count is always backed by files: it runs over the page files from 0 on, past a single
// missing page only where the index counts it (a page never saved). A file beyond that is none of
// the book's and is never written over: once the book grows up to it, it becomes a page.
//
// A change of folder writes "\notemove.dat" into the new folder first, naming the old one, has the
// new folder stored, renames every note file across (the parked page made a page first where the
// book has room), then removes the record. A failure moves the files back and has the old folder
// stored again before the record goes; a crash leaves each file in one folder or the other, and the
// next start in the stored folder gathers what is still in the old one before anything else.
#include "store/CNoteBook.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/files/CFile.h"
#include "platform/files/CSafeFile.h"
#include "platform/files/DevicePath.h"
#include "platform/files/Folder.h"
#include "res/Strings.h"
#include "res/resource.h"
#include "store/CPageFile.h"
#include "store/CRenameJournal.h"

namespace {

constexpr const char16_t* kIndexName = u"\\note.info";
constexpr const char16_t* kTempName = u"\\notetemp.dat";
// In the folder a book moves into, while it moves: the old folder's path, 16-bit characters.
constexpr const char16_t* kMoveRecordName = u"\\notemove.dat";
constexpr const char16_t* kOpenFailure = u"Open note failure";
constexpr const char16_t* kNotSaved = u"The changes to this note could not be saved.";
constexpr const char16_t* kBookFull =
    u"This note book holds as many notes as it can: no new note can be added.";
constexpr const char16_t* kReplaceQuestion =
    u"This note could not be read when it was opened, and its file was kept as it was. "
    u"Replace that file with the note as it is now?";

std::u16string Widen(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// "\notefile%d.dat", formatted as 8-bit text and widened.
std::u16string PageName(int n) {
    char name[256];
    std::snprintf(name, sizeof name, "\\notefile%d.dat", n);
    return Widen(name);
}

bool Exists(const std::u16string& path) {
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

// The index of a page file's name ("notefile12.dat"), or -1 for any other name, including the
// leading zeros and the numbers the writer never makes.
int PageIndexOf(std::u16string_view name) {
    constexpr std::u16string_view prefix = u"notefile";
    constexpr std::u16string_view suffix = u".dat";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return -1;
    }
    const std::u16string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 1 && digits.front() == u'0') return -1;
    std::string narrow;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return -1;
        narrow += char(c);
    }
    int index = -1;
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), index);
    // The count is index + 1 and must stay an int.
    return ec == std::errc{} && index < INT_MAX ? index : -1;
}

// The files that make a note book: pages, the index and the parked page.
bool IsNoteFile(std::u16string_view name) {
    return PageIndexOf(name) >= 0 || name == std::u16string_view(kIndexName + 1) ||
           name == std::u16string_view(kTempName + 1);
}

bool HoldsNoteFiles(const std::u16string& folder) {
    for (const FolderEntry& entry : Folder::Enumerate(folder))
        if (!entry.isDirectory && IsNoteFile(entry.name)) return true;
    return false;
}

// Two spellings of one host folder ("\A\\B" and "\A\B", a trailing "\") are the same folder:
// moving into it would move each file onto itself.
bool SameFolder(const std::u16string& a, const std::u16string& b) {
    if (a == b) return true;
    const std::optional<std::filesystem::path> hostA = DevicePath::ToHost(a);
    const std::optional<std::filesystem::path> hostB = DevicePath::ToHost(b);
    if (!hostA || !hostB) return false;
    std::error_code error;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(*hostA, error);
    if (error) return false;
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(*hostB, error);
    return !error && canonicalA == canonicalB;
}

// The old folder a move record names, or nothing when there is no record or it cannot be read.
std::optional<std::u16string> ReadMoveRecord(const std::u16string& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return std::nullopt;
    std::u16string folder;
    char16_t chunk[256];
    while (const unsigned n = file.Read(chunk, sizeof chunk))
        folder.append(chunk, n / sizeof(char16_t));
    if (folder.empty()) return std::nullopt;
    return folder;
}

void RemoveQuietly(const std::u16string& path) {
    try {
        CFile::Remove(path);
    } catch (const CFileException&) {
        // Only a record: the next start removes it after gathering nothing.
    }
}

// An open page file as the reader's source.
class FileSource : public CPageFile::Source {
  public:
    FileSource(CFile& file, unsigned long long size) : m_file(file), m_remaining(size) {}
    unsigned Read(void* buffer, unsigned count) override {
        const unsigned n = m_file.Read(buffer, count);
        m_remaining -= std::min<unsigned long long>(n, m_remaining);
        return n;
    }
    unsigned long long Remaining() const override { return m_remaining; }

  private:
    CFile& m_file;
    unsigned long long m_remaining;
};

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

void CNoteBook::SetFolder(const std::u16string& folder, const FolderNoter& noteFolder) {
    if (!m_strFolder.empty() && !SameFolder(m_strFolder, folder)) MoveFilesTo(folder, noteFolder);
    m_strFolder = folder;
}

void CNoteBook::MoveFilesTo(const std::u16string& folder, const FolderNoter& noteFolder) {
    // Two books never mix: a folder that holds note files of its own is refused before anything
    // moves, as the first rename onto one of them would be.
    for (const FolderEntry& entry : Folder::Enumerate(folder)) {
        if (!entry.isDirectory && IsNoteFile(entry.name)) {
            throw CFileException(CFileException::accessDenied, m_strFolder, EEXIST,
                                 CFileException::opRename, folder + u"\\" + entry.name);
        }
    }
    // The record comes first: from here on a start in the new folder finds the pages still in
    // the old one. A folder that cannot be made or written fails here, with nothing moved.
    {
        CSafeFile record(folder + kMoveRecordName);
        record.Write(m_strFolder.data(), unsigned(m_strFolder.size() * sizeof(char16_t)));
        record.Commit();
    }
    const std::u16string from = m_strFolder;
    try {
        if (noteFolder) noteFolder(folder);
        RecoverMoveFile();
        CRenameJournal journal;
        for (const int i : StoredPages(m_strFolder)) {
            journal.Rename(PageFileName(i), folder + PageName(i));
        }
        if (Exists(FolderFile(kIndexName)))
            journal.Rename(FolderFile(kIndexName), folder + kIndexName);
        // Still parked when the book is full: it goes along as it is.
        if (Exists(FolderFile(kTempName)))
            journal.Rename(FolderFile(kTempName), folder + kTempName);
        journal.Commit();
    } catch (const CFileException&) {
        // Moved back whole: the record goes, and the book stays where it was. An undo that failed
        // half-way leaves the pages split; the record then stays, and the book follows it into
        // the new folder, where a start gathers the rest.
        if (HoldsNoteFiles(folder)) {
            m_strFolder = folder;
        } else {
            if (noteFolder) noteFolder(from);
            RemoveQuietly(folder + kMoveRecordName);
        }
        throw;
    }
    // Every page has arrived; a record left behind would only gather nothing at the next start.
    RemoveQuietly(folder + kMoveRecordName);
}

void CNoteBook::FinishFolderMove() {
    const std::optional<std::u16string> from = ReadMoveRecord(FolderFile(kMoveRecordName));
    if (!from) return;
    for (const FolderEntry& entry : Folder::Enumerate(*from)) {
        const std::u16string name = u"\\" + entry.name;
        if (!entry.isDirectory && IsNoteFile(entry.name) && !Exists(FolderFile(name.c_str())))
            CFile::Rename(*from + name, FolderFile(name.c_str()));
    }
    CFile::Remove(FolderFile(kMoveRecordName));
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
        if (!file.Open(PageFileName(n), CFile::modeRead | CFile::typeBinary) ||
            !CFile::GetStatus(PageFileName(n), status)) {
            m_prompt.MessageBox(kOpenFailure);
            m_bKeepFile = false;
            return;
        }
        BITMAP info;
        m_pCanvas->GetInkBitmapInfo(&info);
        FileSource source(file, static_cast<unsigned long long>(status.m_size));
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

std::vector<int> CNoteBook::StoredPages(const std::u16string& folder) {
    std::vector<int> pages;
    for (const FolderEntry& entry : Folder::Enumerate(folder.empty() ? u"\\" : folder)) {
        const int index = entry.isDirectory ? -1 : PageIndexOf(entry.name);
        if (index >= 0) pages.push_back(index);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

bool CNoteBook::LoadIndex() {
    FinishFolderMove();
    // The index lags a crash between a page's save and its own, and a damaged one (a count below
    // 1, or past the last file) must neither hide nor invent pages: the page files present give
    // the count, and the index only vouches for a page that has no file.
    CFile index;
    const bool hasIndex = index.Open(FolderFile(kIndexName), CFile::modeRead | CFile::typeBinary);
    unsigned char bytes[4] = {};
    const bool whole = hasIndex && index.Read(bytes, sizeof bytes) == sizeof bytes;
    index.Close();
    const auto indexCount = static_cast<std::int32_t>(
        whole ? std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                    std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24
              : 0u);

    std::vector<int> pages = StoredPages(m_strFolder);
    if (Exists(FolderFile(kTempName))) {
        int gap = 0;
        while (gap < int(pages.size()) && pages[std::size_t(gap)] == gap) ++gap;
        CFile::Rename(FolderFile(kTempName), PageFileName(gap));
        pages.insert(pages.begin() + gap, gap);
    }
    int count = 0;
    for (const int page : pages) {
        if (page != count && !(page - 1 == count && page < indexCount)) break;
        count = page + 1;
    }
    m_nCount = std::max(m_nCurrent + 1, count);
    return hasIndex || !pages.empty();
}

void CNoteBook::RecoverMoveFile() {
    if (!Exists(FolderFile(kTempName))) return;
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
