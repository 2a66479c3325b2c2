// The folder move. The record "\notemove.dat" is written into the new folder first, naming the old
// one; the new folder is stored, every note file renamed across, then the record removed. A
// failure moves the files back and has the old folder stored again before the record goes; a crash
// leaves each file in one folder or the other, and the next start in the stored folder gathers
// what is still in the old one before anything else.
#include "store/FolderMove.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/files/CFile.h"
#include "platform/files/CSafeFile.h"
#include "platform/files/DevicePath.h"
#include "platform/files/Folder.h"
#include "store/CRenameJournal.h"
#include "store/NoteFolder.h"

namespace {

using NoteFolder::kIndexName;
using NoteFolder::kMoveRecordName;
using NoteFolder::kTempName;
using NoteFolder::PageName;

bool Exists(const std::u16string& path) {
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

bool HoldsNoteFiles(const std::u16string& folder) {
    for (const FolderEntry& entry : Folder::Enumerate(folder))
        if (!entry.isDirectory && NoteFolder::IsNoteFile(entry.name)) return true;
    return false;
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

}  // namespace

namespace FolderMove {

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

void Move(std::u16string& folder, const std::u16string& to, const StoreFolder& storeFolder,
          const std::function<void()>& takeInParked) {
    // Two books never mix: a folder that holds note files of its own is refused before anything
    // moves, as the first rename onto one of them would be.
    for (const FolderEntry& entry : Folder::Enumerate(to)) {
        if (!entry.isDirectory && NoteFolder::IsNoteFile(entry.name)) {
            throw CFileException(CFileException::accessDenied, folder, EEXIST,
                                 CFileException::opRename, to + u"\\" + entry.name);
        }
    }
    // The record comes first: from here on a start in the new folder finds the pages still in
    // the old one. A folder that cannot be made or written fails here, with nothing moved.
    {
        CSafeFile record(to + kMoveRecordName);
        record.Write(folder.data(), unsigned(folder.size() * sizeof(char16_t)));
        record.Commit();
    }
    const std::u16string from = folder;
    try {
        if (storeFolder) storeFolder(to);
        if (takeInParked) takeInParked();
        CRenameJournal journal;
        for (const int i : NoteFolder::StoredPages(from)) {
            journal.Rename(from + PageName(i), to + PageName(i));
        }
        if (Exists(from + kIndexName)) journal.Rename(from + kIndexName, to + kIndexName);
        // Still parked when the book is full: it goes along as it is.
        if (Exists(from + kTempName)) journal.Rename(from + kTempName, to + kTempName);
        journal.Commit();
    } catch (const CFileException&) {
        // Moved back whole: the record goes, and the book stays where it was. An undo that failed
        // half-way leaves the pages split; the record then stays, and the book follows it into
        // the new folder, where a start gathers the rest.
        if (HoldsNoteFiles(to)) {
            folder = to;
        } else {
            if (storeFolder) storeFolder(from);
            RemoveQuietly(to + kMoveRecordName);
        }
        throw;
    }
    folder = to;
    // Every page has arrived; a record left behind would only gather nothing at the next start.
    RemoveQuietly(to + kMoveRecordName);
}

void Finish(const std::u16string& folder) {
    const std::optional<std::u16string> from = ReadMoveRecord(folder + kMoveRecordName);
    if (!from) return;
    for (const FolderEntry& entry : Folder::Enumerate(*from)) {
        const std::u16string name = u"\\" + entry.name;
        if (!entry.isDirectory && NoteFolder::IsNoteFile(entry.name) && !Exists(folder + name))
            CFile::Rename(*from + name, folder + name);
    }
    CFile::Remove(folder + kMoveRecordName);
}

}  // namespace FolderMove
