// A run of file renames that is kept whole or undone: unless Commit() is called, the journal
// renames its files back in reverse order when it goes out of scope (a rename failed, or a later
// step did). An undo that fails itself stops there and leaves the names as a crash would; the
// note book's start-up recovery handles that state.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CRenameJournal {
  public:
    CRenameJournal() = default;
    ~CRenameJournal();
    CRenameJournal(const CRenameJournal&) = delete;
    CRenameJournal& operator=(const CRenameJournal&) = delete;

    // CFile::Rename, remembered for the undo. Throws CFileException.
    void Rename(const std::u16string& from, const std::u16string& to);
    void Commit() { m_done.clear(); }

  private:
    std::vector<std::pair<std::u16string, std::u16string>> m_done;
};
