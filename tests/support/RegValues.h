// Registry values as bytes, read and written the way the program does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/CRegKey.h"

using Bytes = std::vector<std::uint8_t>;

struct Stored {
    unsigned type;
    Bytes bytes;
    bool operator==(const Stored&) const = default;
};

// What the value holds, read as the program reads: size first, then the bytes.
std::optional<Stored> QueryValue(Hive hive, const std::u16string& key, const std::u16string& name);
RegResult SetValue(Hive hive, const std::u16string& key, const std::u16string& name, unsigned type,
                   const Bytes& bytes);
// A REG_SZ value's bytes: the text in UTF-16, little-endian, with its terminating zero.
Bytes Utf16z(std::u16string_view text);
