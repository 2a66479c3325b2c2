// Folders on device paths over mkdir and readdir.
#include "platform/files/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "platform/base/Utf.h"
#include "platform/files/DevicePath.h"

namespace {

// What an entry is, or nothing for a link that leads out of the root (or nowhere): such an entry
// names nothing on the device, so it is not listed. The kind the folder records is taken as it
// stands, so that a large folder is listed without a status call per entry.
std::optional<bool> IsDirectoryOnDevice(int folder, const dirent& entry,
                                        const std::u16string& devicePath) {
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
        type = S_ISLNK(status.st_mode) ? DT_LNK : S_ISDIR(status.st_mode) ? DT_DIR : DT_REG;
    }
    if (type != DT_LNK) return type == DT_DIR;
    const auto target = DevicePath::ToHost(devicePath);
    if (!target) return std::nullopt;
    struct stat status {};
    if (::stat(target->c_str(), &status) != 0) return std::nullopt;
    return S_ISDIR(status.st_mode);
}

}  // namespace

namespace Folder {

bool Create(const std::u16string& devicePath) {
    const auto host = DevicePath::ToHost(devicePath);
    return host && ::mkdir(host->c_str(), 0777) == 0;
}

bool Exists(const std::u16string& devicePath) {
    const auto host = DevicePath::ToHost(devicePath);
    struct stat status {};
    return host && ::stat(host->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool SameFileSystem(const std::u16string& a, const std::u16string& b) {
    const auto hostA = DevicePath::ToHost(a);
    const auto hostB = DevicePath::ToHost(b);
    struct stat statusA {};
    struct stat statusB {};
    return hostA && hostB && ::stat(hostA->c_str(), &statusA) == 0 &&
           ::stat(hostB->c_str(), &statusB) == 0 && statusA.st_dev == statusB.st_dev;
}

std::vector<FolderEntry> Enumerate(const std::u16string& devicePath) {
    std::vector<FolderEntry> entries;
    const auto host = DevicePath::ToHost(devicePath);
    if (!host) return entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(host->c_str()), ::closedir);
    if (!folder) return entries;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // A host name that no device path can name (not UTF-8, or holding the device's
        // separator) is left out rather than shown as something that cannot be opened.
        std::optional<std::u16string> deviceName = Utf::FromUtf8(name);
        if (!deviceName || deviceName->find(u'\\') != std::u16string::npos) continue;
        const std::optional<bool> isDirectory =
            IsDirectoryOnDevice(::dirfd(folder.get()), *entry, devicePath + u"\\" + *deviceName);
        if (!isDirectory) continue;
        entries.push_back({std::move(*deviceName), *isDirectory, name.front() == '.'});
    }
    return entries;
}

}  // namespace Folder
