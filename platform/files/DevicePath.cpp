// Device paths to host paths under the root, refusing every path that would lead out of it.
#include "platform/files/DevicePath.h"

#include <limits.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "platform/base/HostFolders.h"
#include "platform/base/Utf.h"
#include "platform/files/CFileException.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& RootSetting() {
    static std::optional<fs::path> root;
    return root;
}

fs::path RootFromEnvironment() {
    if (const char* root = std::getenv("SKRIVO_ROOT"); root != nullptr && *root != '\0') {
        return fs::absolute(root);
    }
    return HostFolders::Base("XDG_DATA_HOME", ".local/share") / "skrivo";
}

bool IsInside(const fs::path& root, const fs::path& path) {
    const std::string& r = root.native();
    const std::string& p = path.native();
    if (p.compare(0, r.size(), r) != 0) return false;
    return p.size() == r.size() || r.back() == '/' || p[r.size()] == '/';
}

// The host names of the components, or nothing when one is refused.
std::optional<std::vector<std::string>> HostNames(std::u16string_view devicePath) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= devicePath.size()) {
        std::size_t end = devicePath.find(u'\\', start);
        if (end == std::u16string_view::npos) end = devicePath.size();
        const std::u16string_view name = devicePath.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == u".") continue;
        if (name == u".." ||
            name.find_first_of(std::u16string_view(u"/\0", 2)) != std::u16string_view::npos) {
            return std::nullopt;
        }
        std::optional<std::string> host = Utf::ToUtf8(name);
        if (!host || host->size() > NAME_MAX) return std::nullopt;
        names.push_back(std::move(*host));
    }
    return names;
}

}  // namespace

namespace DevicePath {

fs::path Root() {
    std::optional<fs::path>& root = RootSetting();
    if (!root) root = RootFromEnvironment();
    return *root;
}

void SetRoot(const fs::path& hostFolder) {
    RootSetting() = fs::absolute(hostFolder);
}

void InitRoot() {
    RootSetting() = RootFromEnvironment();
    std::error_code ignored;
    fs::create_directories(Root(), ignored);
    fs::create_directory(Root() / "My documents", ignored);
}

std::optional<fs::path> ToHost(const std::u16string& devicePath) {
    const std::optional<std::vector<std::string>> names = HostNames(devicePath);
    if (!names) return std::nullopt;

    std::error_code error;
    const fs::path root = fs::weakly_canonical(Root(), error);
    if (error) return std::nullopt;

    // Walk the part that exists and resolve each link in it; below the first missing component
    // nothing can be a link, and ".." was refused, so the rest cannot leave the root.
    fs::path host = root;
    bool exists = true;
    for (const std::string& name : *names) {
        host /= name;
        if (!exists) continue;
        struct stat status {};
        if (lstat(host.c_str(), &status) != 0) {
            exists = false;
        } else if (S_ISLNK(status.st_mode)) {
            host = fs::canonical(host, error);
            if (error || !IsInside(root, host)) return std::nullopt;
        }
    }
    if (host.native().size() >= PATH_MAX) return std::nullopt;
    return host;
}

fs::path ToHostOrThrow(const std::u16string& devicePath) {
    std::optional<fs::path> host = ToHost(devicePath);
    if (!host) throw CFileException(CFileException::badPath, devicePath);
    return *host;
}

bool IsValid(const std::u16string& devicePath) {
    return ToHost(devicePath).has_value();
}

}  // namespace DevicePath
