// File identities from the host's status call.
#include "store/FileIdentity.h"

#include <sys/stat.h>

#include "platform/files/DevicePath.h"

std::optional<FileIdentity> FileIdentity::Of(const std::u16string& devicePath) {
    const auto host = DevicePath::ToHost(devicePath);
    struct stat status {};
    if (!host || ::stat(host->c_str(), &status) != 0) return std::nullopt;
    // The change time also moves when only the mode or link count changes, so such a file no
    // longer compares equal.
    return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino),
                        std::int64_t(status.st_size), std::int64_t(status.st_ctim.tv_sec),
                        std::int64_t(status.st_ctim.tv_nsec)};
}

bool StillAsKnown(const std::u16string& devicePath, const std::optional<FileIdentity>& known) {
    const std::optional<FileIdentity> now = FileIdentity::Of(devicePath);
    // With known empty, a file that is there now gives false; any failed lookup, not just a
    // missing file, gives true.
    return !now || now == known;
}
