// POSIX steps that every file the program keeps goes through: writing a buffer whole and making a
// rename in a folder last.
#pragma once

#include <cstddef>
#include <filesystem>

namespace HostIo {

// Writes every byte, across short writes and interrupts; false with errno set on an error.
[[nodiscard]] bool WriteAll(int fd, const void* bytes, std::size_t count);
// Flushes the folder's entries to the disk, so that a rename in it survives a crash. 0, or the
// errno of the step that failed.
[[nodiscard]] int SyncFolder(const std::filesystem::path& folder);

}  // namespace HostIo
