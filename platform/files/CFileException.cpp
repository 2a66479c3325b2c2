// The file error and its one-sentence message.
#include "platform/files/CFileException.h"

#include <cerrno>

#include "platform/base/Utf.h"

namespace {

// Turns a failed operation, its cause and the host's error number into one readable sentence.
// CauseFromErrno sorts error numbers into coarse causes for code that has to branch, while
// ErrorMessage prefers the finer wording kept for the number itself and falls back on the cause.
// The two tables are separate, so a newly handled error number has to be considered in both. The
// constructor stores its arguments and then builds the UTF-8 text for what() from the same
// sentence.
const char16_t* Verb(CFileException::Operation operation) {
    switch (operation) {
        case CFileException::opOpen:
            return u"open";
        case CFileException::opCreate:
            return u"create";
        case CFileException::opRead:
            return u"read";
        case CFileException::opWrite:
            return u"write";
        case CFileException::opFlush:
            return u"save to the disk";
        case CFileException::opRename:
            return u"rename";
        case CFileException::opRemove:
            return u"remove";
        case CFileException::opUse:
            // Leaves the switch for the general verb below, which also serves a value outside the
            // enumeration, so the result is never null.
            break;
    }
    return u"use";
}

// The host's own words are the most exact reason; the cause stands in when there is no errno.
const char16_t* ReasonFromErrno(int err) {
    switch (err) {
        case ENOENT:
            return u"it does not exist";
        case ENOTDIR:
            return u"a part of the path is not a folder";
        case EEXIST:
            return u"a file or folder of that name exists already";
        case EACCES:
        case EPERM:
            return u"access is denied";
        case EROFS:
            return u"the disk is read-only";
        case ENOSPC:
            return u"the disk is full";
        case EDQUOT:
            return u"the disk space allowed to this user is used up";
        case EFBIG:
            return u"the file is larger than the disk allows";
        case EXDEV:
            return u"the two places are on different disks";
        case EIO:
            return u"the disk reported an error";
        case EMFILE:
        case ENFILE:
            return u"too many files are open";
        case ENAMETOOLONG:
            return u"the path is too long";
        case EISDIR:
            return u"it is a folder";
        case ENOTEMPTY:
            return u"the folder is not empty";
        case ELOOP:
            // Covers two cases: too many links along the path, and a link as the last name when
            // CFile::Open opens with O_NOFOLLOW.
            return u"it is a link, or the path holds too many links, which are not followed";
        case ENXIO:
        case ENODEV:
            return u"no device answers for it";
        case EAGAIN:
            return u"it is busy and would have to be waited for";
        case ENOMEM:
            return u"there is not enough memory";
        case EINVAL:
            return u"the name or the request is not allowed here";
        case EMLINK:
            return u"the folder cannot take any more entries";
        case ENOTSUP:
            return u"the file system cannot do this";
        case ESTALE:
            return u"the file vanished from the network file system";
        case EOVERFLOW:
            return u"the file is too large to be read";
        case ETXTBSY:
            return u"it is a running program";
        case EBADF:
            return u"the file is not open";
        case EBUSY:
            return u"it is in use";
        default:
            // Null tells ErrorMessage to use the cause instead. ESPIPE takes this way: it has no
            // wording here, but CauseFromErrno makes it badSeek, which reads "the position is
            // outside the file".
            return nullptr;
    }
}

// Speaks for errors that carry no host number, such as a refused device path or a pipe found by
// CFile::Open, and for numbers without wording above.
const char16_t* ReasonFromCause(CFileException::Cause cause) {
    switch (cause) {
        case CFileException::fileNotFound:
            return u"it does not exist";
        case CFileException::badPath:
            return u"the path is not allowed on this device";
        case CFileException::tooManyOpenFiles:
            return u"too many files are open";
        case CFileException::accessDenied:
            return u"access is denied";
        case CFileException::invalidFile:
            return u"the file is not open";
        case CFileException::removeCurrentDir:
            return u"it is the current folder";
        case CFileException::directoryFull:
            return u"the folder is full";
        case CFileException::badSeek:
            return u"the position is outside the file";
        case CFileException::hardIO:
            return u"the disk reported an error";
        case CFileException::sharingViolation:
        case CFileException::lockViolation:
            return u"it is in use";
        case CFileException::diskFull:
            return u"the disk is full";
        case CFileException::endOfFile:
            return u"the file ended early";
        case CFileException::notRegularFile:
            return u"it is no file but a pipe, a device or a socket, and is left untouched";
        case CFileException::none:
        case CFileException::genericException:
            // Neither value says anything about the reason, so both end at the general sentence
            // below.
            break;
    }
    return u"an unknown error occurred";
}

}  // namespace

CFileException::CFileException(Cause cause, std::u16string devicePath, int osError,
                               Operation operation, std::u16string newPath)
    : m_cause(cause),
      m_strFileName(std::move(devicePath)),
      m_lOsError(osError),
      m_operation(operation),
      m_strNewName(std::move(newPath)) {
    // Must come after the fields are set, since ErrorMessage reads them. The text is kept because
    // what() returns a pointer into it. Changing the public fields later alters ErrorMessage() but
    // not what().
    m_what = Utf::ToUtf8Lossy(ErrorMessage());
}

CFileException::Cause CFileException::CauseFromErrno(int err) {
    switch (err) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            // These concern the path as given, not the file's presence, so they stay apart from
            // fileNotFound.
            return badPath;
        case EACCES:
        case EPERM:
        case EROFS:
        case EEXIST:
        case EISDIR:
        case ENOTEMPTY:
            // Six different refusals share this cause. Code that must tell an existing target from
            // missing rights has to look at m_lOsError, which also keeps their messages distinct.
            return accessDenied;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EBADF:
            return invalidFile;
        case ESPIPE:
            return badSeek;
        case EIO:
            return hardIO;
        case EBUSY:
        case ETXTBSY:
            return sharingViolation;
        case ENOSPC:
        case EDQUOT:
            return diskFull;
        default:
            return genericException;
    }
}

// A rename of \a to \b that fails with EEXIST gives: "Could not rename \a to \b: a file or folder
// of that name exists already."
std::u16string CFileException::ErrorMessage() const {
    std::u16string text = u"Could not ";
    text += Verb(m_operation);
    text += u' ';
    text += m_strFileName;
    // The second name appears only for a rename that has one; otherwise the sentence goes straight
    // on to the reason.
    if (m_operation == opRename && !m_strNewName.empty()) {
        text += u" to ";
        text += m_strNewName;
    }
    text += u": ";
    // Zero means that no host number was recorded. With accessDenied and EISDIR the sentence ends
    // in "it is a folder"; with accessDenied and 0 it ends in "access is denied".
    const char16_t* reason = m_lOsError != 0 ? ReasonFromErrno(m_lOsError) : nullptr;
    text += reason != nullptr ? reason : ReasonFromCause(m_cause);
    text += u'.';
    return text;
}
