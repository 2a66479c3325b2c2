// The folder lock over flock(2): it belongs to the open file, so a second open of the same file,
// in this process or another, is refused while the first holds it, and the kernel lets it go when
// the process ends, even by kill -9.
#include "store/CBookLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/CFileException.h"
#include "platform/files/DevicePath.h"
#include "store/NoteFolder.h"

CBookLock::Result CBookLock::Take(const std::u16string& folder, std::unique_ptr<CBookLock>& lock) {
    const std::u16string path = folder + NoteFolder::kLockName;
    const auto host = DevicePath::ToHostOrThrow(path);
    // A holder removes the file when it moves on: a lock taken on a file no longer in the folder
    // would keep nobody out, so a lock is only kept on the file the folder holds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            const int err = errno;
            throw CFileException(CFileException::CauseFromErrno(err), path, err,
                                 CFileException::opCreate);
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) return Result::heldElsewhere;
            throw CFileException(CFileException::CauseFromErrno(err), path, err,
                                 CFileException::opCreate);
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(host.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            lock.reset(new CBookLock(folder, fd));
            return Result::taken;
        }
        ::close(fd);
    }
    throw CFileException(CFileException::sharingViolation, path, EAGAIN, CFileException::opCreate);
}

CBookLock::~CBookLock() {
    if (m_fd >= 0) ::close(m_fd);
}

void CBookLock::RemoveAndRelease() {
    if (const auto host = DevicePath::ToHost(m_folder + NoteFolder::kLockName))
        ::unlink(host->c_str());
    ::close(m_fd);
    m_fd = -1;
}
