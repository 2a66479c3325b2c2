// One key of the registry: its name as written, its values in the order they were first set,
// and its subkeys. Names compare without regard to ASCII letter case, as the device's registry
// compares them. A node refuses what the registry file could not hold, so every tree can be
// written and read back unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegKeptLine.h"

struct RegValue {
    std::u16string name;  // empty for the key's default value
    unsigned type = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const RegValue&) const = default;
};

class RegNode {
  public:
    static constexpr std::size_t kMaxKeyName = 255;
    static constexpr std::size_t kMaxDepth = 512;
    static constexpr std::size_t kMaxValueName = 16383;
    static constexpr std::size_t kMaxData = 65536;

    explicit RegNode(std::u16string name) : m_name(std::move(name)) {}

    const std::u16string& Name() const { return m_name; }

    RegNode* Find(std::u16string_view name) const;
    // The subkey of that name, made when it is missing; null when the name cannot be a key's.
    RegNode* Add(std::u16string_view name, bool* created = nullptr);
    // Subkeys in order of their folded names.
    const std::map<std::u16string, std::unique_ptr<RegNode>>& Children() const {
        return m_children;
    }

    const RegValue* FindValue(std::u16string_view name) const;
    // Sets or replaces a value; an existing value keeps the spelling of its name. False when the
    // name or the size cannot be kept.
    bool SetValue(std::u16string_view name, unsigned type, std::vector<std::uint8_t> data);
    const std::vector<RegValue>& Values() const { return m_values; }

    // Lines of the file under this key that could not be read, in the order the writer puts
    // them back: by the values before them, and otherwise in the order they stood.
    void Keep(RegKeptLine line);
    const std::vector<RegKeptLine>& Kept() const { return m_kept; }

    bool operator==(const RegNode& other) const;

    // A name is text without NUL, CR, LF or lone surrogates; a key's is 1 to 255 characters
    // without "\", a value's at most 16383.
    static bool IsKeyName(std::u16string_view name);
    static bool IsValueName(std::u16string_view name);
    static std::u16string Fold(std::u16string_view name);

  private:
    std::u16string m_name;
    std::vector<RegValue> m_values;
    std::vector<RegKeptLine> m_kept;
    std::map<std::u16string, std::unique_ptr<RegNode>> m_children;
};
