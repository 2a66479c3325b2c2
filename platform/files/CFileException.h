// The file error: what failed (the cause), on which device path, and the host's error number.
// Thrown by the file class on create, write, rename and remove; the window layer catches it at
// the event boundary and shows ErrorMessage() in the standard file-error message box.
#pragma once

#include <exception>
#include <string>

class CFileException : public std::exception {
public:
    enum Cause {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException() = default;
    CFileException(Cause cause, std::u16string devicePath, int osError = 0);

    // The cause that matches a host errno.
    static Cause CauseFromErrno(int err);

    // One sentence for a person: what failed, on which device path, and why, in plain words.
    std::u16string ErrorMessage() const;
    const char* what() const noexcept override { return m_what.c_str(); }

    Cause m_cause = none;
    std::u16string m_strFileName;
    int m_lOsError = 0;

private:
    std::string m_what;
};
