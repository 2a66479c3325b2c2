// The binary file class on device paths. Opening for reading reports failure as a false result;
// creating, writing, renaming and removing raise CFileException.
#pragma once

#include <string>

#include "platform/files/CFileException.h"

struct CFileStatus {
    long long m_size = 0;
    bool m_isDirectory = false;
    // Neither folder nor file of the device's kind: a pipe, a device node or a socket.
    bool m_isSpecial = false;
};

class CFile {
  public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        typeBinary = 0x8000,
    };

    CFile() = default;
    // Opens or throws the file error.
    CFile(const std::u16string& devicePath, unsigned flags);
    ~CFile();  // closes without throwing
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // modeRead: open an existing file. modeCreate | modeWrite: create or truncate. False on
    // failure, with the cause in *error when given; never throws.
    [[nodiscard]] bool Open(const std::u16string& devicePath, unsigned flags,
                            CFileException* error = nullptr);
    // Returns the number of bytes read, fewer at the end of the file; throws on a device failure.
    unsigned Read(void* buffer, unsigned count);
    // Writes all bytes or throws (a full disk is diskFull).
    void Write(const void* buffer, unsigned count);
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    // Moves the file position; returns the new one. Throws on failure.
    long long Seek(long long offset, SeekPosition from);
    // Pushes what was written to the disk itself; throws on failure.
    void Flush();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    const std::u16string& GetFilePath() const { return m_path; }

    // Fails with the file error when the source is missing or the target exists. Renames the
    // names themselves: a link is moved as the link, never what it leads to.
    static void Rename(const std::u16string& from, const std::u16string& to);
    static void Remove(const std::u16string& devicePath);
    // True when the path names an existing file or folder.
    [[nodiscard]] static bool GetStatus(const std::u16string& devicePath, CFileStatus& status);

  private:
    int m_fd = -1;
    std::u16string m_path;
};
