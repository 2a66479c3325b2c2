// A device root of the test's own in a fresh temporary folder, with a folder beside it that
// stands for the rest of the host ("outside"). Faults are disarmed on both ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/DevicePath.h"
#include "platform/files/FileFaults.h"

class TempRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skrivo-files-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        m_root = m_base / "root";
        m_outside = m_base / "outside";
        std::filesystem::create_directories(m_root / "My documents");
        std::filesystem::create_directories(m_outside);
        DevicePath::SetRoot(m_root);
        FileFaults::Reset();
    }
    void TearDown() override {
        FileFaults::Reset();
        std::filesystem::remove_all(m_base);
    }

    static std::string ReadHost(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteHost(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path m_base;
    std::filesystem::path m_root;
    std::filesystem::path m_outside;
};
