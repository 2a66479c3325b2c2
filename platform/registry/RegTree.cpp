// The two hives and key paths below them.
#include "platform/registry/RegTree.h"

#include <algorithm>

// Parser and writer both rely on this spelling: the writer starts each section path with it, and
// HiveFromName compares against it.
const char16_t* RegTree::HiveName(Hive hive) {
    return hive == Hive::currentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
}

std::optional<Hive> RegTree::HiveFromName(std::u16string_view name) {
    for (const Hive hive : {Hive::currentUser, Hive::localMachine}) {
        if (RegNode::Fold(name) == RegNode::Fold(HiveName(hive))) return hive;
    }
    return std::nullopt;
}

std::optional<std::vector<std::u16string>> RegTree::SplitPath(std::u16string_view path) {
    std::vector<std::u16string> names;
    if (path.empty()) return names;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(path.find(u'\\', start), path.size());
        const std::u16string_view name = path.substr(start, end - start);
        // An empty name is no key name, so a leading, trailing or doubled backslash refuses the
        // whole path. The depth is tested before adding, so 512 names pass and a 513th does not.
        if (!RegNode::IsKeyName(name) || names.size() == RegNode::kMaxDepth) return std::nullopt;
        names.emplace_back(name);
        if (end == path.size()) return names;
        start = end + 1;
    }
}

// An empty path gives the hive's root, which always exists.
RegNode* RegTree::Find(Hive hive, const std::vector<std::u16string>& path) {
    RegNode* node = &Root(hive);
    for (const std::u16string& name : path) {
        node = node->Find(name);
        if (node == nullptr) return nullptr;
    }
    return node;
}

// Existing keys on the way are reused.
RegNode* RegTree::Create(Hive hive, const std::vector<std::u16string>& path, bool* created) {
    if (created != nullptr) *created = false;
    RegNode* node = &Root(hive);
    for (const std::u16string& name : path) {
        bool made = false;
        node = node->Add(name, &made);
        // Keys made before the refused name stay in the tree, and `created` may already be true.
        // Paths from SplitPath have had their names checked beforehand.
        if (node == nullptr) return nullptr;
        if (made && created != nullptr) *created = true;
    }
    return node;
}

bool RegTree::operator==(const RegTree& other) const {
    return m_currentUser == other.m_currentUser && m_localMachine == other.m_localMachine &&
           m_head == other.m_head && m_tail == other.m_tail;
}
