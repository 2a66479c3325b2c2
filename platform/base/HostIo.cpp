// Whole writes and folder flushes over POSIX descriptors.
#include "platform/base/HostIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace HostIo {

// Writes a buffer by looping over write, moving past whatever part each call took, and flushes a
// folder through a descriptor opened on the folder itself.
bool WriteAll(int fd, const void* bytes, std::size_t count) {
    const auto* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t n = ::write(fd, next, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The error is kept before close runs, because close may change errno.
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

}  // namespace HostIo
