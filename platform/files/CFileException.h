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
        // Not a file of the device's kind: a pipe, a device node or a socket stands at the path.
        // Opening one could block for good or read without end, so it is left untouched.
        notRegularFile,
    };
    // What was being done when it failed, for the first words of the message.
    enum Operation { opUse = 0, opOpen, opCreate, opRead, opWrite, opFlush, opRename, opRemove };

    CFileException() = default;
    CFileException(Cause cause, std::u16string devicePath, int osError = 0,
                   Operation operation = opUse, std::u16string newPath = {});

    // The cause that matches a host errno.
    static Cause CauseFromErrno(int err);

    // One sentence for a person: what failed, on which device path, and why, in plain words.
    std::u16string ErrorMessage() const;
    const char* what() const noexcept override { return m_what.c_str(); }

    Cause m_cause = none;
    std::u16string m_strFileName;
    int m_lOsError = 0;
    Operation m_operation = opUse;
    std::u16string m_strNewName;  // the name a failed rename was to give

  private:
    std::string m_what;
};
