// Folders on device paths: create one (only the last component), test, and enumerate.
#pragma once

#include <string>
#include <vector>

struct FolderEntry {
    std::u16string name;
    bool isDirectory = false;
    bool isHidden = false;  // the name starts with "."
};

namespace Folder {

// Creates the last component only; false when it exists already, the parent is missing, or the
// path is refused. Never throws.
[[nodiscard]] bool Create(const std::u16string& devicePath);
bool Exists(const std::u16string& devicePath);
// Every entry of the folder but "." and "..", in the host's order; empty when it cannot be read. A
// link counts as what it leads to, and one that leads out of the root or nowhere is left out.
std::vector<FolderEntry> Enumerate(const std::u16string& devicePath);
// True when both folders exist and lie on one file system, where a rename between them works.
bool SameFileSystem(const std::u16string& a, const std::u16string& b);

}  // namespace Folder
