// Reading and writing the registry file with POSIX calls.
#include "platform/registry/RegFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/base/HostIo.h"
#include "platform/registry/RegParser.h"

namespace fs = std::filesystem;

namespace {

// Makes the missing folders of the path, each for the user alone.
bool MakeFolders(const fs::path& folder) {
    if (folder.empty() || fs::is_directory(folder)) return true;
    if (!MakeFolders(folder.parent_path())) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A second name for the file, never one in use, so that the rename over it leaves the old
// content there: the name, an empty path when there is no file to keep, or nothing.
std::optional<fs::path> KeepBeside(const fs::path& file) {
    for (int n = 1; n <= 1000; ++n) {
        fs::path kept = file;
        kept += n == 1 ? ".old" : ".old" + std::to_string(n);
        if (::link(file.c_str(), kept.c_str()) == 0) return kept;
        if (errno == ENOENT) return fs::path();
        if (errno != EEXIST) break;
    }
    return std::nullopt;
}

}  // namespace

namespace RegFile {

std::optional<RegTree> Read(const fs::path& file) {
    // Non-blocking, and a regular file only: a pipe or a device at the path neither holds the
    // program nor counts as an empty registry that a write would then replace.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return RegTree();
        return std::nullopt;
    }
    if (struct stat status{}; ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    RegParser parser;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);  // a folder, or a disk error: unreadable, not empty
            return std::nullopt;
        }
        if (n == 0) break;
        parser.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    ::close(fd);
    return parser.Finish();
}

bool Write(const fs::path& file, std::string_view text, bool keepOld) {
    const fs::path folder = file.parent_path();
    if (!MakeFolders(folder)) return false;
    fs::path temp = file;
    temp += ".new";
    const int fd = ::open(temp.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    // A pipe left at the new file's name would take the text and keep nothing: only a file is
    // written and renamed into place.
    if (struct stat status{}; ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // A new file left by a crash keeps its old mode through O_TRUNC.
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         HostIo::WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    std::optional<fs::path> kept;
    if (::close(fd) != 0 || !written || (keepOld && !(kept = KeepBeside(file))) ||
        std::rename(temp.c_str(), file.c_str()) != 0) {
        if (kept && !kept->empty()) ::unlink(kept->c_str());
        ::unlink(temp.c_str());
        return false;
    }
    return HostIo::SyncFolder(folder.empty() ? fs::path(".") : folder) == 0;
}

}  // namespace RegFile
