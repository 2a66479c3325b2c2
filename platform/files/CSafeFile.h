// Writes a file whole or not at all. The bytes go to a new file beside the target; Commit()
// flushes it to the disk and renames it over the target. Destroyed without Commit (an exception,
// a failed write), the new file is removed and the target keeps its old content. A process that
// dies before Commit leaves the target intact and at most a stray new file, which the next
// CSafeFile for the same target replaces.
#pragma once

#include <string>

#include "platform/files/CFile.h"

class CSafeFile {
  public:
    explicit CSafeFile(const std::u16string& devicePath);  // throws CFileException
    ~CSafeFile();
    CSafeFile(const CSafeFile&) = delete;
    CSafeFile& operator=(const CSafeFile&) = delete;

    void Write(const void* buffer, unsigned count);  // throws CFileException
    void Commit();                                   // throws CFileException

  private:
    std::u16string m_target;
    std::u16string m_temp;
    CFile m_file;
    bool m_committed = false;
};
