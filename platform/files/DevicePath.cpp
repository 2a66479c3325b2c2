// Device paths to host paths under the root, refusing every path that would lead out of it.
#include "platform/files/DevicePath.h"

#include <limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/base/HostFolders.h"
#include "platform/base/Utf.h"
#include "platform/files/CFileException.h"

namespace fs = std::filesystem;

namespace {

// The autosave writes a page on a thread of its own while the window may list or open other
// files: the root and the caches below are shared, so every call holds this while it reads or
// changes them.
std::mutex& PathsLock() {
    static std::mutex lock;
    return lock;
}

std::optional<fs::path>& RootSetting() {
    static std::optional<fs::path> root;
    return root;
}

// The root with its links resolved, worked out once per root: every device path is resolved
// against it, and resolving it afresh for each name cost more than the rename it served.
struct CanonicalRoot {
    fs::path setting;    // the root it was worked out for
    fs::path canonical;  // empty until it could be worked out
};

CanonicalRoot& CanonicalCache() {
    static CanonicalRoot cache;
    return cache;
}

// Folders resolved before, by their host names under the root, with the identity of the folder
// they led to. A folder is taken from here only while its host path still leads to that very
// folder (one stat): had a component been replaced by a link since, the path would lead elsewhere
// and the folder is walked again. So a name in a known folder costs two status calls, not one per
// component, which for the renames of a delete or a move is most of their cost.
struct KnownFolder {
    fs::path host;
    dev_t device = 0;
    ino_t inode = 0;
};

std::unordered_map<std::string, KnownFolder>& KnownFolders() {
    static std::unordered_map<std::string, KnownFolder> folders;
    return folders;
}

constexpr std::size_t kKnownFoldersKept = 64;

std::optional<fs::path> KnownFolderPath(const std::string& key) {
    auto& folders = KnownFolders();
    const auto found = folders.find(key);
    if (found == folders.end()) return std::nullopt;
    struct stat status {};
    if (::stat(found->second.host.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_dev == found->second.device && status.st_ino == found->second.inode) {
        return found->second.host;
    }
    folders.erase(found);
    return std::nullopt;
}

void KeepFolder(const std::string& key, const fs::path& host) {
    struct stat status {};
    if (::stat(host.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    auto& folders = KnownFolders();
    if (folders.size() >= kKnownFoldersKept) folders.clear();
    folders[key] = {host, status.st_dev, status.st_ino};
}

std::optional<fs::path> CanonicalRootPath(const fs::path& root) {
    CanonicalRoot& cache = CanonicalCache();
    if (!cache.canonical.empty() && cache.setting == root) return cache.canonical;
    // Kept only once the root exists: a root still to be made may yet become a link.
    std::error_code error;
    fs::path canonical = fs::canonical(root, error);
    if (!error) {
        cache = {root, canonical};
        return canonical;
    }
    canonical = fs::weakly_canonical(root, error);
    if (error) return std::nullopt;
    return canonical;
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

// A walk from the root down a device path's host names: where it has got to, whether that still
// exists, and whether a link was followed on the way.
struct Walk {
    fs::path host;
    bool exists = true;
    bool throughLink = false;
};

// One more name: below the first missing component nothing can be a link, and ".." was refused,
// so the rest cannot leave the root. False for a link that leads out of it (or nowhere).
bool Step(Walk& walk, const fs::path& root, const std::string& name) {
    walk.host /= name;
    if (!walk.exists) return true;
    struct stat status {};
    if (::lstat(walk.host.c_str(), &status) != 0) {
        walk.exists = false;
    } else if (S_ISLNK(status.st_mode)) {
        walk.throughLink = true;
        std::error_code error;
        walk.host = fs::canonical(walk.host, error);
        if (error || !IsInside(root, walk.host)) return false;
    }
    return true;
}

// The folder of the first `count` names, from the known folders while it stays the same folder.
std::optional<Walk> WalkFolder(const fs::path& root, const std::vector<std::string>& names,
                               std::size_t count) {
    Walk walk{root};
    if (count == 0) return walk;
    std::string key;
    for (std::size_t i = 0; i < count; ++i) (key += names[i]) += '/';
    if (std::optional<fs::path> known = KnownFolderPath(key)) {
        walk.host = std::move(*known);
        return walk;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (!Step(walk, root, names[i])) return std::nullopt;
    // A folder reached through a link is walked each time: the link may be set to lead
    // elsewhere, which the folder it led to would not show.
    if (walk.exists && !walk.throughLink) KeepFolder(key, walk.host);
    return walk;
}

}  // namespace

namespace DevicePath {

namespace {

fs::path LockedRoot() {
    std::optional<fs::path>& root = RootSetting();
    if (!root) root = RootFromEnvironment();
    return *root;
}

}  // namespace

fs::path Root() {
    const std::lock_guard hold(PathsLock());
    return LockedRoot();
}

void SetRoot(const fs::path& hostFolder) {
    const std::lock_guard hold(PathsLock());
    RootSetting() = fs::absolute(hostFolder);
    CanonicalCache() = {};
    KnownFolders().clear();
}

void InitRoot() {
    const std::lock_guard hold(PathsLock());
    RootSetting() = RootFromEnvironment();
    CanonicalCache() = {};
    KnownFolders().clear();
    std::error_code ignored;
    fs::create_directories(LockedRoot(), ignored);
    fs::create_directory(LockedRoot() / "My documents", ignored);
}

std::optional<fs::path> ToHost(const std::u16string& devicePath) {
    const std::optional<std::vector<std::string>> names = HostNames(devicePath);
    if (!names) return std::nullopt;
    const std::lock_guard hold(PathsLock());
    const std::optional<fs::path> root = CanonicalRootPath(LockedRoot());
    if (!root) return std::nullopt;
    const std::size_t folderNames = names->empty() ? 0 : names->size() - 1;
    std::optional<Walk> walk = WalkFolder(*root, *names, folderNames);
    if (!walk) return std::nullopt;
    if (folderNames < names->size() && !Step(*walk, *root, names->back())) return std::nullopt;
    if (walk->host.native().size() >= PATH_MAX) return std::nullopt;
    return std::move(walk->host);
}

std::optional<std::pair<fs::path, fs::path>> ToHostEntries(const std::u16string& a,
                                                           const std::u16string& b) {
    const std::optional<std::vector<std::string>> namesA = HostNames(a);
    const std::optional<std::vector<std::string>> namesB = HostNames(b);
    if (!namesA || !namesB || namesA->empty() || namesB->empty()) return std::nullopt;
    const std::lock_guard hold(PathsLock());
    const std::optional<fs::path> root = CanonicalRootPath(LockedRoot());
    if (!root) return std::nullopt;
    const std::optional<Walk> folderA = WalkFolder(*root, *namesA, namesA->size() - 1);
    if (!folderA) return std::nullopt;
    // Two names in one folder, as every rename of a delete or a move within the folder: it is
    // resolved once.
    const bool sameFolder =
        std::equal(namesA->begin(), namesA->end() - 1, namesB->begin(), namesB->end() - 1);
    const std::optional<Walk> folderB =
        sameFolder ? folderA : WalkFolder(*root, *namesB, namesB->size() - 1);
    if (!folderB) return std::nullopt;
    std::pair<fs::path, fs::path> entries{folderA->host / namesA->back(),
                                          folderB->host / namesB->back()};
    if (entries.first.native().size() >= PATH_MAX || entries.second.native().size() >= PATH_MAX)
        return std::nullopt;
    return entries;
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
