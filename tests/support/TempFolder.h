// A fresh folder of its owner's own under the host's temporary folder, named <prefix>-XXXXXX,
// removed with everything in it when the owner lets it go. The one way tests and benchmarks make
// one: a folder that cannot be made throws, so that no run goes on in a folder it does not own.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
  public:
    // Throws std::system_error (or std::filesystem::filesystem_error when the host has no
    // temporary folder) when the folder cannot be made.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};
