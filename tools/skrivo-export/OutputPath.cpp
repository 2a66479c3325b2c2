// The walk resolves one component at a time, as the kernel does, but carries on past the first
// missing one: what is left cannot be a link, so it is taken as written.
#include "tools/skrivo-export/OutputPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The kernel's own limit on links in one lookup (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

std::string Refusal(const fs::path& path, int error) {
    return "cannot write " + path.string() + ": " + std::strerror(error);
}

void PushFront(std::deque<fs::path>& pending, const fs::path& path) {
    std::vector<fs::path> parts;
    for (const fs::path& part : path.relative_path()) parts.push_back(part);
    pending.insert(pending.begin(), parts.begin(), parts.end());
}

}  // namespace

std::variant<OutputTarget, std::string> ResolveOutput(const fs::path& given) {
    std::error_code error;
    const fs::path absolute = fs::absolute(given, error);
    if (error) return Refusal(given, error.value());

    std::deque<fs::path> pending;
    PushFront(pending, absolute);
    fs::path resolved = "/";
    bool missing = false;
    int links = 0;
    struct stat status {};
    while (!pending.empty()) {
        const fs::path part = pending.front();
        pending.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // As the kernel: a missing folder has no "..".
            if (missing) return Refusal(given, ENOENT);
            resolved = resolved.parent_path();
            continue;
        }
        resolved /= part;
        if (missing) continue;
        if (::lstat(resolved.c_str(), &status) != 0) {
            if (errno != ENOENT) return Refusal(given, errno);
            missing = true;
            continue;
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMaxLinks) return Refusal(given, ELOOP);
            char text[PATH_MAX];
            const ssize_t n = ::readlink(resolved.c_str(), text, sizeof text);
            if (n < 0) return Refusal(given, errno);
            if (std::size_t(n) == sizeof text) return Refusal(given, ENAMETOOLONG);
            const fs::path target(std::string(text, std::size_t(n)));
            resolved = target.is_absolute() ? fs::path("/") : resolved.parent_path();
            PushFront(pending, target);
            continue;
        }
        // A file or device in the middle of the path: the next lstat says ENOTDIR.
    }

    OutputTarget target;
    target.path = resolved;
    target.exists = !missing;
    // Looked at again: a path that ends on ".." was last looked at one component further on.
    if (target.exists && ::lstat(resolved.c_str(), &status) == 0) {
        target.regular = S_ISREG(status.st_mode);
        target.directory = S_ISDIR(status.st_mode);
    }
    return target;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    // A trailing separator leaves an empty last component.
    return end == folder.end() || (std::next(end) == folder.end() && end->empty());
}
