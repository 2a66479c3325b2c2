// The temporary device: made afresh for each test, removed after it.
#include "tests/support/TempDevice.h"

#include <fstream>
#include <iterator>

#include "platform/files/DevicePath.h"
#include "platform/files/FileFaults.h"
#include "platform/registry/Registry.h"

namespace fs = std::filesystem;

void TempDeviceTest::SetUp() {
    m_folder = std::make_unique<TempFolder>("skrivo-test");
    m_base = m_folder->path();
    m_root = m_base / "root";
    m_outside = m_base / "outside";
    m_registry = m_base / "config" / "skrivo" / "registry.reg";
    fs::create_directories(m_root / "My documents");
    fs::create_directories(m_outside);
    DevicePath::SetRoot(m_root);
    Registry::SetFile(m_registry);
    FileFaults::Reset();
}

void TempDeviceTest::TearDown() {
    FileFaults::Reset();
    // The settings stay pointed into the removed folder, never at the user's own files.
    Registry::Forget();
    // Removed here rather than quietly by the folder, so that what a test left behind shows.
    if (m_folder) fs::remove_all(m_base);
    m_folder.reset();
}

std::string ReadHostFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteHostFile(const fs::path& file, const std::string& bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}
