// The whole registry in memory: the two hives and the keys below them.
#pragma once

#include <optional>
#include <string>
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

    // Lines before the first section that could not be read.
    std::vector<RegKeptLine>& Head() { return m_head; }
    const std::vector<RegKeptLine>& Head() const { return m_head; }
    // What the file held after its last line end, with the lines of a hex value left open
    // there: written last, as it stood, so that it is read no more than it was.
    std::string& Tail() { return m_tail; }
    const std::string& Tail() const { return m_tail; }
    // False when the file held what cannot be carried through a rewrite (a line too long to
    // hold, text that is no UTF-16): the file is then kept beside the one that replaces it.
    bool KeptAll() const { return m_keptAll; }
    void SetKeptAll(bool keptAll) { m_keptAll = keptAll; }

    // The same keys, values and kept lines; whether all was kept is no part of what is held.
    bool operator==(const RegTree& other) const;

  private:
    RegNode m_currentUser{u"HKEY_CURRENT_USER"};
    RegNode m_localMachine{u"HKEY_LOCAL_MACHINE"};
    std::vector<RegKeptLine> m_head;
    std::string m_tail;
    bool m_keptAll = true;
};
