// The folder move. The record "\notemove.dat" is written into the new folder first, naming the old
// one. Within one file system every note file is renamed across: the new folder is stored, the
// files renamed, then the record removed; a failure moves the files back and has the old folder
// stored again before the record goes. Across file systems a rename cannot be had, so every note
// file is copied (each written whole and flushed, then read back and compared), and only then is
// the new folder stored and are the old files removed; a failure removes the copies. A crash
// leaves each file in one folder or the other, or a checked copy in the new one beside the file it
// was made from, and the next start in the stored folder gathers what is still in the old one
// before anything else (Finish).
#include "store/FolderMove.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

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

constexpr unsigned kChunk = 1u << 20;

bool Exists(const std::u16string& path) {
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

// The note files of a folder, as names with their leading "\".
std::vector<std::u16string> NoteFilesIn(const std::u16string& folder) {
    std::vector<std::u16string> names;
    for (const FolderEntry& entry : Folder::Enumerate(folder))
        if (!entry.isDirectory && NoteFolder::IsNoteFile(entry.name))
            names.push_back(u"\\" + entry.name);
    return names;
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
        // Only a record or a spare copy: the next start or move takes care of it.
    }
}

// True when both files hold the same bytes. Throws the file error when one cannot be read.
bool SameBytes(const std::u16string& a, const std::u16string& b) {
    CFile fileA(a, CFile::modeRead | CFile::typeBinary);
    CFile fileB(b, CFile::modeRead | CFile::typeBinary);
    std::vector<unsigned char> bytesA(kChunk);
    std::vector<unsigned char> bytesB(kChunk);
    for (;;) {
        const unsigned n = fileA.Read(bytesA.data(), kChunk);
        if (fileB.Read(bytesB.data(), kChunk) != n ||
            std::memcmp(bytesA.data(), bytesB.data(), n) != 0) {
            return false;
        }
        if (n < kChunk) return true;
    }
}

// A copy of `from` at `to`, written whole and flushed, then read back and compared. A copy that
// does not compare is removed and raises the read error on `to`.
void CopyChecked(const std::u16string& from, const std::u16string& to) {
    {
        CFile source(from, CFile::modeRead | CFile::typeBinary);
        CSafeFile copy(to);
        std::vector<unsigned char> bytes(kChunk);
        while (const unsigned n = source.Read(bytes.data(), kChunk)) copy.Write(bytes.data(), n);
        copy.Commit();
    }
    if (!SameBytes(from, to)) {
        RemoveQuietly(to);
        throw CFileException(CFileException::hardIO, to, EIO, CFileException::opRead);
    }
}

// Brings one note file across: a rename, or where the folders are on different file systems a
// checked copy and then the removal of the old file.
void BringAcross(const std::u16string& from, const std::u16string& to) {
    try {
        CFile::Rename(from, to);
    } catch (const CFileException& error) {
        if (error.m_lOsError != EXDEV) throw;
        CopyChecked(from, to);
        CFile::Remove(from);
    }
}

// The files the move takes, in the order it takes them: pages, the index, the parked page.
std::vector<std::u16string> FilesToMove(const std::u16string& from) {
    std::vector<std::u16string> names;
    for (const int i : NoteFolder::StoredPages(from)) names.push_back(PageName(i));
    if (Exists(from + kIndexName)) names.push_back(kIndexName);
    // Still parked when the book is full: it goes along as it is.
    if (Exists(from + kTempName)) names.push_back(kTempName);
    return names;
}

void RenameAll(const std::u16string& from, const std::u16string& to) {
    CRenameJournal journal;
    for (const std::u16string& name : FilesToMove(from)) journal.Rename(from + name, to + name);
    journal.Commit();
}

// Copies every note file; on failure the copies made so far go again and the error is raised.
void CopyAll(const std::u16string& from, const std::u16string& to) {
    std::vector<std::u16string> made;
    try {
        for (const std::u16string& name : FilesToMove(from)) {
            made.push_back(to + name);
            CopyChecked(from + name, to + name);
        }
    } catch (...) {
        for (const std::u16string& copy : made) RemoveQuietly(copy);
        throw;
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
    const std::u16string from = folder;
    // Made here, not by whoever chose it, so that nothing of the change is on disk before the
    // record; a folder that is there already is fine, and one that cannot be made fails at the
    // record below.
    static_cast<void>(Folder::Create(to));
    // Copies left by a copying move from this very folder that was cut short before the new
    // folder was stored: the book never went there, so they are stale copies of its own files.
    if (ReadMoveRecord(to + kMoveRecordName) == from) {
        for (const std::u16string& name : NoteFilesIn(to)) CFile::Remove(to + name);
    }
    // Two books never mix: a folder that holds note files of its own is refused before anything
    // moves, as the first rename onto one of them would be.
    if (const std::vector<std::u16string> theirs = NoteFilesIn(to); !theirs.empty()) {
        throw CFileException(CFileException::accessDenied, from, EEXIST, CFileException::opRename,
                             to + theirs.front());
    }
    // The record comes first: from here on a start in the new folder finds the pages still in
    // the old one. A folder that cannot be made or written fails here, with nothing moved.
    {
        CSafeFile record(to + kMoveRecordName);
        record.Write(from.data(), unsigned(from.size() * sizeof(char16_t)));
        record.Commit();
    }
    bool stored = false;
    const auto copyAcross = [&] {
        CopyAll(from, to);
        // Every file is in the new folder and checked: from here a start opens it, and its
        // gathering removes whatever old file is still there.
        try {
            if (storeFolder) storeFolder(to);
        } catch (...) {
            for (const std::u16string& name : NoteFilesIn(to)) RemoveQuietly(to + name);
            throw;
        }
        stored = true;
        for (const std::u16string& name : FilesToMove(from)) CFile::Remove(from + name);
    };
    try {
        if (!Folder::SameFileSystem(from, to)) {
            if (takeInParked) takeInParked();
            copyAcross();
        } else {
            if (storeFolder) storeFolder(to);
            stored = true;
            if (takeInParked) takeInParked();
            try {
                RenameAll(from, to);
            } catch (const CFileException& error) {
                // One file system seen through two mounts still refuses the rename: every file
                // went back, so the move is made as a copy, with the old folder stored meanwhile.
                if (error.m_lOsError != EXDEV) throw;
                if (storeFolder) storeFolder(from);
                stored = false;
                copyAcross();
            }
        }
    } catch (...) {
        // Moved back whole: the record goes, and the book stays where it was. An undo that failed
        // half-way, or old files that would not go after the copies were stored, leave the book
        // in the new folder with the record, where a start gathers the rest.
        if (NoteFilesIn(to).empty()) {
            folder = from;
            if (stored && storeFolder) storeFolder(from);
            RemoveQuietly(to + kMoveRecordName);
        } else {
            folder = to;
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
    for (const std::u16string& name : NoteFilesIn(*from)) {
        if (!Exists(folder + name)) {
            BringAcross(*from + name, folder + name);
        } else if (SameBytes(*from + name, folder + name)) {
            // A checked copy, or the one file under two names: the old name goes.
            CFile::Remove(*from + name);
        }
        // Two different files of one name: neither is lost, the old one stays where it is.
    }
    CFile::Remove(folder + kMoveRecordName);
}

}  // namespace FolderMove
