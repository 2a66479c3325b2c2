// Reading and writing registry values through the program's own key class.
#include "tests/support/RegValues.h"

// Reads and writes test values through CRegKey. A read asks first for the size with no buffer,
// then for the bytes, and gives nothing when either call fails.
std::optional<Stored> QueryValue(Hive hive, const std::u16string& key, const std::u16string& name) {
    const CRegKey regKey(hive, key);
    unsigned type = 0;
    unsigned size = 0;
    if (regKey.QueryValue(name, &type, nullptr, &size) != RegResult::ok) return std::nullopt;
    Bytes bytes(size);
    if (regKey.QueryValue(name, &type, bytes.data(), &size) != RegResult::ok) return std::nullopt;
    // The second call gets the size by address again, so the vector follows what it reports.
    bytes.resize(size);
    return Stored{type, bytes};
}

RegResult SetValue(Hive hive, const std::u16string& key, const std::u16string& name, unsigned type,
                   const Bytes& bytes) {
    CRegKey regKey(hive, key);
    return regKey.SetValue(name, type, bytes.data(), static_cast<unsigned>(bytes.size()));
}

Bytes Utf16z(std::u16string_view text) {
    Bytes bytes;
    // The appended zero goes through the loop too: "A" becomes 41 00 00 00.
    for (const char16_t c : std::u16string(text) + u'\0') {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}
