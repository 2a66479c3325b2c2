// The device's file system on the host. The root "\" is a host folder ($SKRIVO_ROOT, by default
// $XDG_DATA_HOME/skrivo); device paths use "\" and map to host paths under the root only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace DevicePath {

// The host folder that stands for "\". Tests point it at a folder of their own.
std::filesystem::path Root();
void SetRoot(const std::filesystem::path& hostFolder);
// Root from the environment, then makes the root and "\My documents" where they are missing.
void InitRoot();

// The host path of a device path, or nothing when the path would leave the root: a ".."
// component, a "/" or NUL inside a name, a link that leads outside the root, or a path too long
// for the host. A path without a leading "\" is taken from the root.
std::optional<std::filesystem::path> ToHost(const std::u16string& devicePath);
// The host paths of two folder entries, for a rename: each folder as ToHost resolves it (once when
// both are in one folder), the last names as they stand. A link there is the entry itself, not
// what it leads to, so nothing outside the root is reached through it. Nothing when either folder
// is refused or either path names no entry.
std::optional<std::pair<std::filesystem::path, std::filesystem::path>> ToHostEntries(
    const std::u16string& a, const std::u16string& b);
// As ToHost, but a refusal raises CFileException(badPath).
std::filesystem::path ToHostOrThrow(const std::u16string& devicePath);
// True when ToHost accepts the path.
bool IsValid(const std::u16string& devicePath);

}  // namespace DevicePath
