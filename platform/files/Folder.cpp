// Folders on device paths over mkdir and readdir.
#include "platform/files/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "platform/base/Utf.h"
#include "platform/files/DevicePath.h"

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
        struct stat status {};
        const bool isDirectory = ::fstatat(::dirfd(folder.get()), entry->d_name, &status, 0) == 0 &&
                                 S_ISDIR(status.st_mode);
        entries.push_back({std::move(*deviceName), isDirectory, name.front() == '.'});
    }
    return entries;
}

}  // namespace Folder
