// An open registry key. Opening creates the key, and every key above it, when missing, as the
// device's create-if-missing open does; letting the object go closes it. Values keep their
// type and exact bytes. Every change is in the registry file when SetValue returns ok.
#pragma once

#include <string>
#include <vector>

#include "platform/registry/Registry.h"

class RegNode;

class CRegKey {
  public:
    // path: key names joined by "\" below the hive ("Software\tarvik\lumo"); empty for the hive.
    CRegKey(Hive hive, const std::u16string& path);

    // False when the path is not a key path, the file cannot be read, or a new key not saved.
    bool IsOpen() const { return m_open; }

    // The value's type into *type and its bytes into data, which holds *size bytes; *size then
    // tells the value's size. Without data, only the type and size are told. An empty name is
    // the key's default value.
    [[nodiscard]] RegResult QueryValue(const std::u16string& name, unsigned* type, void* data,
                                       unsigned* size) const;
    // Sets the value, or replaces it with a new type and bytes.
    [[nodiscard]] RegResult SetValue(const std::u16string& name, unsigned type, const void* data,
                                     unsigned size);

  private:
    // Looked up at each use, since the registry may have been read anew since the key opened.
    RegNode* Node() const;

    Hive m_hive;
    std::vector<std::u16string> m_path;
    bool m_open = false;
};
