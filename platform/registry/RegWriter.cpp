// The registry-export writer.
#include "platform/registry/RegWriter.h"

#include <cstdio>
#include <optional>

#include "platform/base/Utf.h"
#include "platform/registry/RegParser.h"

namespace {

// Past this column a hex list goes on on the next line, as registry exports wrap them.
constexpr std::size_t kWrapColumn = 76;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

// The text of a REG_SZ value that a quoted string can give back exactly: whole 16-bit
// characters, one zero at the end and none before it, and nothing that would end the line.
std::optional<std::string> StringText(const RegValue& value) {
    const std::vector<std::uint8_t>& bytes = value.data;
    if (value.type != REG_SZ || bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    }
    if (text.back() != u'\0') return std::nullopt;
    text.pop_back();
    if (text.find_first_of(std::u16string_view(u"\0\r\n", 3)) != text.npos) return std::nullopt;
    return Utf::ToUtf8(text);
}

void WriteValue(std::string& out, const RegValue& value) {
    std::string line = value.name.empty() ? "@" : Quoted(*Utf::ToUtf8(value.name));
    line += '=';
    char number[16];
    if (const std::optional<std::string> text = StringText(value)) {
        line += Quoted(*text);
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        const auto& b = value.data;
        std::snprintf(number, sizeof number, "dword:%08x",
                      static_cast<unsigned>(b[0] | (b[1] << 8) | (b[2] << 16)) |
                          (static_cast<unsigned>(b[3]) << 24));
        line += number;
    } else {
        if (value.type == REG_BINARY) {
            line += "hex:";
        } else {
            std::snprintf(number, sizeof number, "hex(%x):", value.type);
            line += number;
        }
        for (std::size_t i = 0; i < value.data.size(); ++i) {
            std::snprintf(number, sizeof number, "%02x", value.data[i]);
            line += number;
            if (i + 1 == value.data.size()) break;
            line += ',';
            if (line.size() > kWrapColumn) {
                out += line;
                out += "\\\n";
                line = "  ";
            }
        }
    }
    out += line;
    out += '\n';
}

void WriteKept(std::string& out, const RegKeptLine& line) {
    out += line.text;
    out += line.dangling ? "\n\n" : "\n";
}

void WriteKey(std::string& out, const RegNode& node, const std::string& path, bool isHive) {
    // A key whose existence its subkeys do not already show gets a section of its own, and so
    // does one with lines to carry.
    if (!node.Values().empty() || !node.Kept().empty() || (!isHive && node.Children().empty())) {
        out += '[' + path + "]\n";
        const std::vector<RegKeptLine>& kept = node.Kept();
        auto next = kept.begin();
        for (std::size_t i = 0; i <= node.Values().size(); ++i) {
            for (; next != kept.end() && next->after == i; ++next) WriteKept(out, *next);
            if (i < node.Values().size()) WriteValue(out, node.Values()[i]);
        }
        for (; next != kept.end(); ++next) WriteKept(out, *next);
        out += '\n';
    }
    for (const auto& [folded, child] : node.Children()) {
        WriteKey(out, *child, path + '\\' + *Utf::ToUtf8(child->Name()), false);
    }
}

}  // namespace

namespace RegWriter {

std::string Write(const RegTree& tree) {
    std::string out(RegParser::kHeader);
    out += "\n\n";
    for (const RegKeptLine& line : tree.Head()) WriteKept(out, line);
    if (!tree.Head().empty()) out += '\n';
    for (const Hive hive : {Hive::currentUser, Hive::localMachine}) {
        WriteKey(out, tree.Root(hive), *Utf::ToUtf8(RegTree::HiveName(hive)), true);
    }
    return out + tree.Tail();
}

}  // namespace RegWriter
