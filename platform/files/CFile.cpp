// The binary file class over POSIX descriptors on host paths under the device root.
#include "platform/files/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/base/HostIo.h"
#include "platform/files/DevicePath.h"
#include "platform/files/FaultPoints.h"

namespace {

// Carries out file operations on device paths through POSIX calls and reports failures as
// CFileException. Open, Rename, Remove and GetStatus first have DevicePath turn the device path
// into a host path, and a refused path never reaches the host. Open and GetStatus answer with
// false, while the constructor and the other operations throw. An open file is held in m_fd, with
// -1 for closed; Read, Write, Seek and Flush check it before they touch the descriptor.
// FaultPoints can make writing, flushing, renaming and removing fail as if the host had refused.
[[noreturn]] void Fail(CFileException::Operation operation, const std::u16string& path, int err,
                       const std::u16string& newPath = {}) {
    throw CFileException(CFileException::CauseFromErrno(err), path, err, operation, newPath);
}

// No host call was made, so the error number is 0 and the message takes its reason from
// invalidFile. The path is the last one opened, or empty when none ever was.
[[noreturn]] void FailNotOpen(CFileException::Operation operation, const std::u16string& path) {
    throw CFileException(CFileException::invalidFile, path, 0, operation);
}

// A rename that never replaces: renameat2 where the file system has it, else link and unlink,
// which fails on an existing target just the same.
int RenameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Only these two mean that the call or its flag is unsupported. Any other error, such as
    // EEXIST, is the real answer and must not lead to a second try.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from, to) != 0) return errno;
    if (::unlink(from) != 0) {
        // Saved first, since the unlink that takes back the new name may overwrite errno. Taking
        // it back leaves the file under its old name alone.
        const int err = errno;
        ::unlink(to);
        return err;
    }
    return 0;
}

}  // namespace

CFile::CFile(const std::u16string& devicePath, unsigned flags) {
    CFileException error;
    if (!Open(devicePath, flags, &error)) throw error;
}

CFile::~CFile() {
    if (IsOpen()) ::close(m_fd);
}

bool CFile::Open(const std::u16string& devicePath, unsigned flags, CFileException* error) {
    // The descriptor is given up before anything can fail, so a refused reopening leaves the
    // object closed instead of holding a stale number.
    if (IsOpen()) ::close(std::exchange(m_fd, -1));
    const auto operation = (flags & modeCreate) ? CFileException::opCreate : CFileException::opOpen;
    auto refuse = [&](CFileException::Cause cause, int err) {
        if (error != nullptr) *error = CFileException(cause, devicePath, err, operation);
        return false;
    };

    const std::optional<std::filesystem::path> host = DevicePath::ToHost(devicePath);
    if (!host) return refuse(CFileException::badPath, 0);

    // Non-blocking, so that a pipe or a device standing at the path can never hold the program:
    // it is refused below, once it is known what it is.
    int openFlags =
        O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | ((flags & modeWrite) ? O_WRONLY : O_RDONLY);
    if (flags & modeCreate) openFlags |= O_CREAT | O_TRUNC;
    int fd = -1;
    do {
        fd = ::open(host->c_str(), openFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(CFileException::CauseFromErrno(errno), errno);

    // A folder opens for reading on the host, but it is no file to read.
    struct stat status {};
    // Asks about the descriptor, not the path, so the answer holds for what was really opened even
    // if the name has been replaced meanwhile.
    if (fstat(fd, &status) != 0) {
        const int err = errno;
        ::close(fd);
        return refuse(CFileException::CauseFromErrno(err), err);
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        return refuse(CFileException::CauseFromErrno(EISDIR), EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(CFileException::notRegularFile, 0);
    }
    // A regular file never blocks; reads and writes go on as the blocking kind.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Set only after every check has passed: a failed Open leaves m_fd at -1 and m_path as it was.
    m_fd = fd;
    m_path = devicePath;
    return true;
}

unsigned CFile::Read(void* buffer, unsigned count) {
    if (!IsOpen()) FailNotOpen(CFileException::opRead, m_path);
    auto* bytes = static_cast<char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        // One call may deliver less than asked, so only 0 counts as the end. With count 10 and 6
        // bytes left, the first call gives 6, the next gives 0, and 6 is returned.
        const ssize_t n = ::read(m_fd, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(CFileException::opRead, m_path, errno);
        }
        if (n == 0) break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, unsigned count) {
    if (!IsOpen()) FailNotOpen(CFileException::opWrite, m_path);
    // If 40 of 100 bytes are allowed, those 40 are really written before ENOSPC is raised, so the
    // file is left partly written as on a full disk.
    const std::size_t allowed = FaultPoints::WritableBytes(count);
    if (!HostIo::WriteAll(m_fd, buffer, allowed)) {
        Fail(CFileException::opWrite, m_path, errno);
    }
    if (allowed < count) Fail(CFileException::opWrite, m_path, ENOSPC);
}

long long CFile::Seek(long long offset, SeekPosition from) {
    if (!IsOpen()) FailNotOpen(CFileException::opRead, m_path);
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    // There is no operation of its own for seeking, so the message of a failed seek says "read".
    if (position < 0) Fail(CFileException::opRead, m_path, errno);
    return static_cast<long long>(position);
}

void CFile::Flush() {
    if (!IsOpen()) FailNotOpen(CFileException::opFlush, m_path);
    if (FaultPoints::FlushFails()) Fail(CFileException::opFlush, m_path, EIO);
    if (::fsync(m_fd) != 0) Fail(CFileException::opFlush, m_path, errno);
}

void CFile::Close() {
    // Closing twice is harmless. Below, m_fd becomes -1 before the result is known, so the
    // destructor cannot close the number again after a throw. EINTR is not retried, because Linux
    // has released the descriptor by then.
    if (!IsOpen()) return;
    // A late write error (a full disk on a network file system) shows up only here.
    if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR) {
        Fail(CFileException::opWrite, m_path, errno);
    }
}

void CFile::Rename(const std::u16string& from, const std::u16string& to) {
    const auto hosts = DevicePath::ToHostEntries(from, to);
    if (!hosts)
        throw CFileException(CFileException::badPath, from, 0, CFileException::opRename, to);
    const std::filesystem::path& hostFrom = hosts->first;
    const std::filesystem::path& hostTo = hosts->second;
    if (FaultPoints::RenameFails()) Fail(CFileException::opRename, from, EACCES, to);
    // The helper returns the error number itself, 0 for success, so nothing here depends on errno
    // surviving its clean-up calls.
    if (const int err = RenameNoReplace(hostFrom.c_str(), hostTo.c_str()); err != 0) {
        Fail(CFileException::opRename, from, err, to);
    }
}

void CFile::Remove(const std::u16string& devicePath) {
    const std::optional<std::filesystem::path> host = DevicePath::ToHost(devicePath);
    if (!host)
        throw CFileException(CFileException::badPath, devicePath, 0, CFileException::opRemove);
    if (FaultPoints::RemoveFails()) Fail(CFileException::opRemove, devicePath, EACCES);
    if (::unlink(host->c_str()) != 0) Fail(CFileException::opRemove, devicePath, errno);
}

bool CFile::GetStatus(const std::u16string& devicePath, CFileStatus& status) {
    const std::optional<std::filesystem::path> host = DevicePath::ToHost(devicePath);
    struct stat hostStatus {};
    // On false, status keeps whatever the caller had in it. The host path is tested first because
    // it may be empty.
    if (!host || ::stat(host->c_str(), &hostStatus) != 0) return false;
    status.m_size = hostStatus.st_size;
    status.m_isDirectory = S_ISDIR(hostStatus.st_mode);
    status.m_isSpecial = !status.m_isDirectory && !S_ISREG(hostStatus.st_mode);
    return true;
}
