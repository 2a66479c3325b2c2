// A registry file of the test's own, in a fresh temporary folder (the file's folder is not
// made, as on a new machine), with helpers to read and set values as bytes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"

using Bytes = std::vector<std::uint8_t>;

// The defaulted comparison covers type and bytes, so a test can check a whole value with one
// EXPECT_EQ.
struct Stored {
    unsigned type;
    Bytes bytes;
    bool operator==(const Stored&) const = default;
};

class TempRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skrivo-reg-XXXXXX");
        // mkdtemp replaces the X characters in place, so the string must be writable and
        // afterwards holds the folder's real name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        m_file = m_base / "config" / "skrivo" / "registry.reg";
        Registry::SetFile(m_file);
    }
    void TearDown() override {
        // Comes before the folder is deleted, so that the next test does not start from this one's
        // values.
        Registry::Forget();
        std::filesystem::remove_all(m_base);
    }

    // What the value holds, read as the program reads: size first, then the bytes.
    static std::optional<Stored> Query(Hive hive, const std::u16string& key,
                                       const std::u16string& name) {
        const CRegKey regKey(hive, key);
        unsigned type = 0;
        unsigned size = 0;
        // Every result but ok becomes nullopt, so a caller cannot tell a missing value from a
        // failed query.
        if (regKey.QueryValue(name, &type, nullptr, &size) != RegResult::ok) return std::nullopt;
        Bytes bytes(size);
        if (regKey.QueryValue(name, &type, bytes.data(), &size) != RegResult::ok) {
            return std::nullopt;
        }
        return Stored{type, bytes};
    }
    static RegResult Set(Hive hive, const std::u16string& key, const std::u16string& name,
                         unsigned type, const Bytes& bytes) {
        // A key that did not open is not checked here; it shows in the result of SetValue.
        CRegKey regKey(hive, key);
        return regKey.SetValue(name, type, bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    static Bytes Utf16z(const std::u16string& text) {
        Bytes bytes;
        // The added zero is the terminator, so empty text gives two zero bytes. The low byte comes
        // first: U+263A becomes 3A 26.
        for (const char16_t c : text + u'\0') {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        return bytes;
    }

    std::string FileText() const {
        // If the file does not exist, the result is an empty string.
        std::ifstream in(m_file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& bytes) const {
        // SetUp leaves these folders out, and opening a stream does not create them.
        std::filesystem::create_directories(m_file.parent_path());
        std::ofstream(m_file, std::ios::binary) << bytes;
    }

    std::filesystem::path m_base;
    std::filesystem::path m_file;
};
