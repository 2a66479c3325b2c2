// A device of the test's own, for every test that touches files or the registry: a fresh temporary
// folder holding the device root (with "My documents", as a new device has it), a folder beside it
// that stands for the rest of the host ("outside"), and the registry file, whose folder is not
// made, as on a new machine. File faults are disarmed at both ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TempFolder.h"

class TempDeviceTest : public ::testing::Test {
  protected:
    // A fixture that derives from this one calls it first and stops when it fails:
    // ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp()).
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TempFolder> m_folder;
    std::filesystem::path m_base;
    std::filesystem::path m_root;
    std::filesystem::path m_outside;
    std::filesystem::path m_registry;
};

// A host file's bytes; empty when it cannot be read.
std::string ReadHostFile(const std::filesystem::path& file);
// Writes the bytes as the whole file, making its missing folders.
void WriteHostFile(const std::filesystem::path& file, const std::string& bytes);
