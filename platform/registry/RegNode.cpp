// Keys and values in memory.
#include "platform/registry/RegNode.h"

#include <algorithm>

#include "platform/base/Utf.h"

namespace {

bool IsText(std::u16string_view name) {
    // The length 3 keeps the leading NUL in the set; without it the literal would end there and
    // nothing would be searched for.
    return name.find_first_of(std::u16string_view(u"\0\r\n", 3)) == std::u16string_view::npos &&
           Utf::ToUtf8(name).has_value();
}

// Fold keeps the length, so names of unequal size are told apart without folding copies.
bool SameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && RegNode::Fold(a) == RegNode::Fold(b);
}

}  // namespace

RegNode* RegNode::Find(std::u16string_view name) const {
    const auto it = m_children.find(Fold(name));
    return it == m_children.end() ? nullptr : it->second.get();
}

// An existing child is returned with the spelling it was first given; the map key is the folded
// name, so case does not make a second child.
RegNode* RegNode::Add(std::u16string_view name, bool* created) {
    if (created != nullptr) *created = false;
    if (RegNode* child = Find(name)) return child;
    if (!IsKeyName(name)) return nullptr;
    // The slot is made only after the name check, since a refused name would otherwise leave a
    // null child for operator== to dereference.
    auto& child = m_children[Fold(name)];
    child = std::make_unique<RegNode>(std::u16string(name));
    if (created != nullptr) *created = true;
    return child.get();
}

const RegValue* RegNode::FindValue(std::u16string_view name) const {
    for (const RegValue& value : m_values) {
        if (SameName(value.name, name)) return &value;
    }
    return nullptr;
}

// A replaced value keeps its place and spelling and a new one goes last, so the value counts in
// RegKeptLine::after still hold.
bool RegNode::SetValue(std::u16string_view name, unsigned type, std::vector<std::uint8_t> data) {
    if (!IsValueName(name) || data.size() > kMaxData) return false;
    for (RegValue& value : m_values) {
        if (SameName(value.name, name)) {
            value.type = type;
            value.data = std::move(data);
            return true;
        }
    }
    m_values.push_back({std::u16string(name), type, std::move(data)});
    return true;
}

void RegNode::Keep(RegKeptLine line) {
    // Lines with equal after stay in the order they were kept: among 0, 2, 2, 5 a new 2 goes in at
    // index 3. kAfterSection is the largest size_t and sorts last.
    const auto place = std::upper_bound(
        m_kept.begin(), m_kept.end(), line.after,
        [](std::size_t after, const RegKeptLine& kept) { return after < kept.after; });
    m_kept.insert(place, std::move(line));
}

bool RegNode::operator==(const RegNode& other) const {
    if (m_name != other.m_name || m_values != other.m_values || m_kept != other.m_kept ||
        m_children.size() != other.m_children.size()) {
        return false;
    }
    // The sizes are equal by now, so b needs no end test of its own.
    for (auto a = m_children.begin(), b = other.m_children.begin(); a != m_children.end();
         ++a, ++b) {
        if (a->first != b->first || !(*a->second == *b->second)) return false;
    }
    return true;
}

bool RegNode::IsKeyName(std::u16string_view name) {
    return !name.empty() && name.size() <= kMaxKeyName && name.find(u'\\') == name.npos &&
           IsText(name);
}

// Unlike a key name, a value name may be empty (the default value) or hold a backslash.
bool RegNode::IsValueName(std::u16string_view name) {
    return name.size() <= kMaxValueName && IsText(name);
}

// Only A to Z are folded, so names that differ in the case of other letters stay distinct.
std::u16string RegNode::Fold(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
}
