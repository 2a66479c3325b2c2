// The export's files, written whole or not at all and made durable together. Each file's bytes go
// to a new file beside its target; Commit flushes them all to the disk in one pass, renames each
// over its target and flushes the folders. Until then every target keeps what it held; dropped
// without Commit, or after a failure, the new files are removed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class OutputFiles {
  public:
    class File;

    OutputFiles();
    ~OutputFiles();
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // A new file for this target (a resolved path, see OutputPath.h); null with the reason in
    // error. Named is the name the person gave, which the messages use.
    File* Add(const std::filesystem::path& target, const std::filesystem::path& named,
              std::string& error);
    // Every file must have been closed.
    bool Commit(std::string& error);

  private:
    std::vector<std::unique_ptr<File>> m_files;
};

class OutputFiles::File {
  public:
    ~File();
    // Every byte or a failure; a failed file stays failed.
    bool Write(const void* bytes, std::size_t count, std::string& error);
    // The last write errors of some file systems show only here.
    bool Close(std::string& error);

  private:
    friend class OutputFiles;
    File(std::filesystem::path target, std::filesystem::path named, std::filesystem::path temp,
         int fd);
    std::string Failure(int error) const;

    std::filesystem::path m_target;
    std::filesystem::path m_named;
    std::filesystem::path m_temp;
    int m_fd;
    bool m_renamed = false;
};
