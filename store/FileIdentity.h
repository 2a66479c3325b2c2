// What the note book knows of a file it read or wrote: which file it is (device and inode), its
// size and its change time. Another program that writes a file in place changes its size or change
// time; a sync tool that writes a new file and renames it over changes its inode. Either way the
// file is no longer the one the book read, and the book must not write over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changeSeconds = 0;
    std::int64_t changeNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;

    // The file at the device path now; nothing when there is none (or it cannot be looked at).
    static std::optional<FileIdentity> Of(const std::u16string& devicePath);
};

// True when the file at the path is the one known, or has gone: only a file that another program
// put in its place (or changed) holds ink the book has not seen. known is empty for a file the
// book never read, which may then not exist either.
bool StillAsKnown(const std::u16string& devicePath, const std::optional<FileIdentity>& known);
