// Registry keys over the process's registry tree.
#include "platform/registry/CRegKey.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/registry/RegStore.h"

// The object holds the hive and the path's names, not a node: this constructor creates the path in
// the shared tree, and QueryValue and SetValue look the node up again through Node(). An early
// return leaves m_open false, and both methods then answer failed.
CRegKey::CRegKey(Hive hive, const std::u16string& path) : m_hive(hive) {
    std::optional<std::vector<std::u16string>> names = RegTree::SplitPath(path);
    RegTree* tree = RegStore::Tree();
    if (!names || tree == nullptr) return;
    m_path = std::move(*names);
    bool created = false;
    if (tree->Create(m_hive, m_path, &created) == nullptr) return;
    // A key that was already there opens without a write; a new one counts as open only once it is
    // saved.
    m_open = !created || RegStore::Save();
}

RegNode* CRegKey::Node() const {
    RegTree* tree = RegStore::Tree();
    return tree == nullptr ? nullptr : tree->Find(m_hive, m_path);
}

RegResult CRegKey::QueryValue(const std::u16string& name, unsigned* type, void* data,
                              unsigned* size) const {
    if (!m_open || (data != nullptr && size == nullptr)) return RegResult::failed;
    const RegNode* node = Node();
    const RegValue* value = node == nullptr ? nullptr : node->FindValue(name);
    if (value == nullptr) return RegResult::missing;
    if (type != nullptr) *type = value->type;
    if (size == nullptr) return RegResult::ok;
    const auto stored = static_cast<unsigned>(value->data.size());
    // Compared before *size is overwritten: with room for 4 bytes and 10 stored, the caller gets
    // moreData, *size 10 and an untouched buffer.
    const bool fits = *size >= stored;
    *size = stored;
    if (data == nullptr) return RegResult::ok;
    if (!fits) return RegResult::moreData;
    // An empty vector may give a null data(), which memcpy must not be passed even for 0 bytes.
    if (stored > 0) std::memcpy(data, value->data.data(), stored);
    return RegResult::ok;
}

RegResult CRegKey::SetValue(const std::u16string& name, unsigned type, const void* data,
                            unsigned size) {
    if (!m_open || (data == nullptr && size != 0)) return RegResult::failed;
    RegNode* node = Node();
    if (node == nullptr) return RegResult::missing;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!node->SetValue(name, type, std::vector<std::uint8_t>(bytes, bytes + size))) {
        return RegResult::failed;
    }
    return RegStore::Save() ? RegResult::ok : RegResult::failed;
}
