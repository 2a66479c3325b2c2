// The whole registry in memory: the two hives and the keys below them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/registry/RegNode.h"
#include "platform/registry/Registry.h"

class RegTree {
  public:
    RegNode& Root(Hive hive) { return hive == Hive::currentUser ? m_currentUser : m_localMachine; }
    const RegNode& Root(Hive hive) const {
        return hive == Hive::currentUser ? m_currentUser : m_localMachine;
    }
    static const char16_t* HiveName(Hive hive);
    // The hive a name such as "HKEY_CURRENT_USER" stands for, in any letter case.
    static std::optional<Hive> HiveFromName(std::u16string_view name);

    // A key path below a hive ("Software\tarvik\lumo"; empty for the hive itself) split into
    // key names, or nothing when a name cannot be a key's or the path is too deep.
    static std::optional<std::vector<std::u16string>> SplitPath(std::u16string_view path);

    RegNode* Find(Hive hive, const std::vector<std::u16string>& path);
    // The key, with every missing key on the way made; `created` tells whether one was.
    RegNode* Create(Hive hive, const std::vector<std::u16string>& path, bool* created = nullptr);

    bool operator==(const RegTree&) const = default;

  private:
    RegNode m_currentUser{u"HKEY_CURRENT_USER"};
    RegNode m_localMachine{u"HKEY_LOCAL_MACHINE"};
};
