// The note book: the ordered pages of the save folder, one page file each, and the index file
// with the page count. Owns the one canvas that shows the current page (made with the book, so
// there always is one), saves a page when it is left with changes, and renumbers the files when
// a page is deleted or moved. It tells the user through the prompt it was given.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include <optional>

#include "canvas/CInkCanvas.h"
#include "canvas/CUserPrompt.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/Dib24.h"
#include "store/CBackgroundSave.h"
#include "store/CBookLock.h"
#include "store/FileIdentity.h"
#include "store/FolderMove.h"

class CNoteBook {
  public:
    // The most pages a book holds: every page number (index + 1) and the count stay an int, as
    // the index file and "recentpg" store them.
    static constexpr int kMaxCount = INT_MAX;

    // The prompt is borrowed and must outlive the book. maxCount below kMaxCount lets a test
    // reach the limit.
    CNoteBook(int width, int height, CUserPrompt& prompt, int maxCount = kMaxCount);
    virtual ~CNoteBook();  // saves the current page when it is marked modified

    // The paper the canvas shows the ink over; borrowed, as the canvas borrows it.
    void SetPaper(CBitmap* hPaper);
    // Moves every note file into the new folder (FolderMove: renamed, or copied and checked onto
    // another file system), unless it names the folder already. Whole or nothing: when the new
    // folder cannot be made or written or holds note files of its own, or a step fails, the files
    // go back and the error is raised with the book still in its folder; storeFolder may raise
    // one of its own when it cannot store the folder, and nothing moves. A record in the new
    // folder names the old one while the files move, so that a start after a crash there gathers
    // the rest (LoadIndex). storeFolder keeps the stored folder in step: it is given the folder a
    // start must open, the new one as soon as a start there would find every page, and the old
    // one again when the files went back.
    void SetFolder(const std::u16string& folder, const FolderMove::StoreFolder& storeFolder = {});
    const std::u16string& GetFolder() const { return m_strFolder; }
    // Keeps every other program that takes it out of the folder while the book is open, and goes
    // with the book when it moves (a folder whose lock another program holds is refused with the
    // file error). False, with nothing touched, when another program holds it.
    bool LockFolder();
    bool HoldsLock() const { return m_pLock != nullptr; }

    // Refused with a message, after the page left is saved, when the book is full.
    CInkCanvas* NewPage();
    CInkCanvas* GoToPage(int n);  // null when n is out of range
    CInkCanvas* FirstPage();
    CInkCanvas* LastPage();
    int GetCurrent() const { return m_nCurrent; }
    int GetCount() const { return m_nCount; }

    // False, with nothing written, when the current page's file could not be read when it was
    // opened and the user chose to keep that file; the page then stays marked modified and the
    // operation that asked for the save goes no further.
    bool SavePage();
    // With nobody to answer, as at the end of the desktop session: a modified page is saved, and
    // one shown blank because its file could not be read becomes a new page at the end, its file
    // staying as it is. False when the page could not be kept (a full book).
    bool SaveWithoutAsking();
    // Raises the file error for a page outside the book rather than dropping it.
    void WritePage(int n);
    void LoadPage(int n);
    void WriteIndex();
    // Puts right what an interrupted save, delete or move left, takes the page count from the
    // page files present, and returns whether the folder holds a stored note book (an index file
    // or any page file). When it does not, there is no stored page 1 to open. A page file far
    // past the last page is no page of the book and is left alone.
    bool LoadIndex();
    void DeletePage();
    CInkCanvas* MovePage(int target);
    // Back to the page as it was opened or last turned to, even after autosaves wrote it over.
    CInkCanvas* RevertPage();

    // The autosave: when the current page changed since its last write, a copy of it is written on
    // a thread of the book's own, and true is returned; done is called on that thread when the
    // write has ended. The outcome is taken by FinishAutosave, which every operation that reads
    // or writes the folder calls first: a failure is told (once until a save succeeds again) and
    // leaves the page marked modified, for the next autosave or page command to write.
    bool StartAutosave(std::function<void()> done = {});
    void FinishAutosave();
    // An autosave was started and its outcome not yet taken.
    bool AutosavePending() const { return m_save.Pending(); }
    // The copy StartAutosave writes, with the page marked saved; for a test that writes it itself.
    PageSnapshot SnapshotForAutosave();

    CInkCanvas* GetCanvas() { return m_pCanvas.get(); }
    const CInkCanvas* GetCanvas() const { return m_pCanvas.get(); }
    // "\notefile%d.dat" appended to the folder.
    std::u16string PageFileName(int n) const;

  private:
    std::u16string FolderFile(const char16_t* name) const { return m_strFolder + name; }
    void WriteCount(int count);
    void RecoverMoveFile();
    void TakeInFilesAfterTheLastPage();
    void ShowBlank();
    // Pages that another program added or removed: noticed from the index file's change.
    void NoticeOutsideChanges();
    // The current page's file was changed from outside: it stays as it is, and the book's version
    // of the page becomes a new page at the end. False when the book is full.
    enum class Kept { changedOutside, unreadable };
    bool KeepAsNewPage(Kept why);
    void KeepOpenedCopy();

    CUserPrompt& m_prompt;
    std::u16string m_strFolder;
    int m_nHeight;
    int m_nWidth;
    int m_nCurrent = 0;
    int m_nCount = 0;
    int m_nMaxCount;
    std::unique_ptr<CInkCanvas> m_pCanvas;
    // The current page's file was refused or could not be read, and the canvas shows it blank:
    // the file is kept until the user agrees to replace it.
    bool m_bKeepFile = false;

    // What the book read or last wrote of the current page's file and of the index, and the count
    // the index holds: a file that is no longer that is not written over.
    std::optional<FileIdentity> m_pageKnown;
    std::optional<FileIdentity> m_indexKnown;
    int m_nIndexCount = -1;
    bool m_bIndexLooked = false;  // the index was read or written, so m_indexKnown says something
    int m_nSavingCount = 0;
    std::unique_ptr<CBookLock> m_pLock;
    // The page as it was opened, for "Revert to Saved" once an autosave has written over its file.
    std::unique_ptr<Dib24> m_pOpened;
    bool m_bAutosaved = false;
    bool m_bSaveFailureTold = false;
    CBackgroundSave m_save;
};
