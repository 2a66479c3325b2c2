// Whole-or-nothing file writes: a new file beside the target, flushed and renamed over it.
#include "platform/files/CSafeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/HostIo.h"
#include "platform/files/DevicePath.h"
#include "platform/files/FaultPoints.h"

namespace {

// The person saved the target, not the new file beside it: errors name the target.
CFileException ForTarget(const CFileException& error, const std::u16string& target) {
    return CFileException(error.m_cause, target, error.m_lOsError, error.m_operation);
}

}  // namespace

CSafeFile::CSafeFile(const std::u16string& devicePath)
    : m_target(devicePath), m_temp(devicePath + u".new") {
    // Checked on its own: "\a\.." is refused, yet "\a\...new" would pass.
    if (!DevicePath::IsValid(m_target)) {
        throw CFileException(CFileException::badPath, m_target, 0, CFileException::opCreate);
    }
    CFileException error;
    if (!m_file.Open(m_temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
        throw ForTarget(error, m_target);
    }
}

CSafeFile::~CSafeFile() {
    if (m_committed) return;
    if (const auto host = DevicePath::ToHost(m_temp)) ::unlink(host->c_str());
}

void CSafeFile::Write(const void* buffer, unsigned count) {
    try {
        m_file.Write(buffer, count);
    } catch (const CFileException& error) {
        throw ForTarget(error, m_target);
    }
}

void CSafeFile::Commit() {
    try {
        m_file.Flush();
        m_file.Close();
    } catch (const CFileException& error) {
        throw ForTarget(error, m_target);
    }
    const auto from = DevicePath::ToHost(m_temp);
    const auto to = DevicePath::ToHost(m_target);
    if (!from || !to) {
        throw CFileException(CFileException::badPath, m_target, 0, CFileException::opWrite);
    }
    // Only a file of the device's kind is replaced: whatever else stands at the name is no page
    // of ours and is left as it is.
    if (struct stat status{}; ::lstat(to->c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        throw CFileException(
            S_ISDIR(status.st_mode) ? CFileException::accessDenied : CFileException::notRegularFile,
            m_target, S_ISDIR(status.st_mode) ? EISDIR : 0, CFileException::opWrite);
    }
    if (FaultPoints::RenameFails()) {
        throw CFileException(CFileException::CauseFromErrno(EACCES), m_target, EACCES,
                             CFileException::opWrite);
    }
    if (std::rename(from->c_str(), to->c_str()) != 0) {
        throw CFileException(CFileException::CauseFromErrno(errno), m_target, errno,
                             CFileException::opWrite);
    }
    m_committed = true;
    // The rename is in the folder's entries; only a flush of the folder makes it last.
    if (const int err = HostIo::SyncFolder(to->parent_path()); err != 0) {
        throw CFileException(CFileException::CauseFromErrno(err), m_target, err,
                             CFileException::opFlush);
    }
}
