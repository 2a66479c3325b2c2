// A device root and a registry file of the test's own, in a fresh temporary folder, with a
// folder beside the root that stands for the rest of the host ("outside").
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

#include "platform/files/DevicePath.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"

using Bytes = std::vector<std::uint8_t>;

// Gives a test real files to work on: SetUp makes the folders and points the device path and the
// registry at them, and TearDown undoes both. Store and StoreInt plant values under the one key
// that Load reads back, going through CRegKey and not through the settings code. RegistryText
// shows the same data as raw file bytes, so a test can compare either view.
class TempSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, and m_base is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "skrivo-set-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        m_root = m_base / "root";
        m_outside = m_base / "outside";
        // The config folder is only named here; SetUp creates the root and the outside folder but
        // not this one.
        m_registry = m_base / "config" / "registry.reg";
        std::filesystem::create_directories(m_root / "My documents");
        std::filesystem::create_directories(m_outside);
        DevicePath::SetRoot(m_root);
        Registry::SetFile(m_registry);
    }
    void TearDown() override {
        Registry::Forget();
        std::filesystem::remove_all(m_base);
    }

    static constexpr const char16_t* kKey = u"Software\\tarvik\\lumo";

    // Puts a value under the settings key as any program could have left it.
    static void Store(const std::u16string& name, unsigned type, const Bytes& bytes) {
        CRegKey key(HKEY_CURRENT_USER, kKey);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(key.SetValue(name, type, bytes.data(), static_cast<unsigned>(bytes.size())),
                  RegResult::ok);
    }
    static void StoreInt(const std::u16string& name, int value) {
        // The value goes in low byte first: 258 is stored as 2, 1, 0, 0, and -1 as four bytes of
        // 255.
        const auto bits = static_cast<std::uint32_t>(value);
        Store(name, REG_BINARY,
              {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
               std::uint8_t(bits >> 24)});
    }
    struct Stored {
        unsigned type;
        Bytes bytes;
        bool operator==(const Stored&) const = default;
    };
    static std::optional<Stored> Load(const std::u16string& name) {
        const CRegKey key(HKEY_CURRENT_USER, kKey);
        Bytes bytes(70000);
        unsigned type = 0;
        auto size = static_cast<unsigned>(bytes.size());
        // On input size is the room in the buffer, on output the length of the value. Any result
        // but ok gives nullopt.
        if (key.QueryValue(name, &type, bytes.data(), &size) != RegResult::ok) return std::nullopt;
        bytes.resize(size);
        return Stored{type, bytes};
    }
    static Bytes Utf16z(const std::u16string& text) {
        Bytes bytes;
        // The added zero makes the terminator part of the bytes: "A" gives 65, 0, 0, 0.
        for (const char16_t c : text + u'\0') {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        return bytes;
    }
    std::string RegistryText() const {
        // If the file does not exist the stream yields nothing and the result is an empty string.
        std::ifstream in(m_registry, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_base;
    std::filesystem::path m_root;
    std::filesystem::path m_outside;
    std::filesystem::path m_registry;
};
