// Temporary folders through mkdtemp, which makes the name and the folder in one step.
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;  // a destructor cannot report, and the folder is the host's to sweep
    fs::remove_all(m_path, ignored);
}
