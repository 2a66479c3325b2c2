// The new files are made with O_EXCL under a name of their own, so that nothing already there (a
// link planted at a guessable name) is followed. The flush is one syncfs of each file system
// rather than an fsync per file: every file's data reaches the disk in one journal commit, and
// syncfs reports a write-back error of any of them. The layer's file fault hooks stand in for a
// full disk, an I/O error or a refused rename in the tests.
#include "tools/skrivo-export/OutputFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/base/HostIo.h"
#include "platform/files/FaultPoints.h"

namespace fs = std::filesystem;

namespace {

// A new file gets the mode a plain create would give it; one that replaces a file keeps that
// file's mode.
mode_t NewFileMode(const fs::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string Message(const fs::path& named, int error) {
    return "cannot write " + named.string() + ": " + std::strerror(error);
}

}  // namespace

OutputFiles::OutputFiles() = default;
OutputFiles::~OutputFiles() = default;

OutputFiles::File::File(fs::path target, fs::path named, fs::path temp, int fd)
    : m_target(std::move(target)), m_named(std::move(named)), m_temp(std::move(temp)), m_fd(fd) {}

OutputFiles::File::~File() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_renamed) ::unlink(m_temp.c_str());
}

std::string OutputFiles::File::Failure(int error) const {
    return Message(m_named, error);
}

OutputFiles::File* OutputFiles::Add(const fs::path& target, const fs::path& named,
                                    std::string& error) {
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Message(named, errno);
        return nullptr;
    }
    m_files.push_back(std::unique_ptr<File>(new File(target, named, temp, fd)));
    if (::fchmod(fd, NewFileMode(target)) != 0) {
        error = Message(named, errno);
        m_files.pop_back();
        return nullptr;
    }
    return m_files.back().get();
}

bool OutputFiles::File::Write(const void* bytes, std::size_t count, std::string& error) {
    if (m_fd < 0) {
        error = Failure(EBADF);
        return false;
    }
    const std::size_t allowed = FaultPoints::WritableBytes(count);
    if (!HostIo::WriteAll(m_fd, bytes, allowed)) {
        error = Failure(errno);
        return false;
    }
    if (allowed < count) {
        error = Failure(ENOSPC);
        return false;
    }
    return true;
}

bool OutputFiles::File::Close(std::string& error) {
    if (m_fd < 0) return true;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        error = Failure(errno);
        return false;
    }
    return true;
}

bool OutputFiles::Commit(std::string& error) {
    if (m_files.empty()) return true;
    std::set<fs::path> folders;
    for (const auto& file : m_files) folders.insert(file->m_target.parent_path());

    // One file, or the folder that holds them, is what a failed flush can name.
    const auto named = [&](const fs::path& folder) {
        return m_files.size() == 1 ? m_files.front()->m_named : folder;
    };
    for (const fs::path& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error = Message(named(folder), errno);
            return false;
        }
        const int flushed = FaultPoints::FlushFails() ? EIO : ::syncfs(fd) == 0 ? 0 : errno;
        ::close(fd);
        if (flushed != 0) {
            error = Message(named(folder), flushed);
            return false;
        }
    }
    for (const auto& file : m_files) {
        const int renamed = FaultPoints::RenameFails()                                    ? EACCES
                            : ::rename(file->m_temp.c_str(), file->m_target.c_str()) == 0 ? 0
                                                                                          : errno;
        if (renamed != 0) {
            error = file->Failure(renamed);
            return false;
        }
        file->m_renamed = true;
    }
    for (const fs::path& folder : folders) {
        if (const int err = HostIo::SyncFolder(folder); err != 0) {
            error = Message(named(folder), err);
            return false;
        }
    }
    m_files.clear();
    return true;
}
