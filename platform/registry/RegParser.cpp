// The registry-export reader.
#include "platform/registry/RegParser.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/base/Utf.h"

namespace {

// No valid UTF-8 text contains the byte FF, so a marked line fails the IsUtf8 checks and is never
// taken as a key or value.
constexpr char kInvalidUtf8 = '\xFF';  // marks a line that held a lone surrogate

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Text splits at LF alone, so the CR of a CRLF line end is still there and is dropped here. The
// result points into the caller's buffer.
std::string_view Trim(std::string_view line) {
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    return line;
}

// The text of UTF-8 that its line's check has passed: only value and section lines that are UTF-8
// whole are parsed, and unescaping keeps them so.
std::u16string Checked(std::string_view utf8) {
    return Utf::FromUtf8(utf8).value_or(std::u16string());
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the text is folded, so the word must be given in lower case.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != word[i]) return false;
    }
    return true;
}

// A quoted text at line[pos] with the format's two escapes, \\ and \"; pos ends past the quote.
std::optional<std::string> Quoted(std::string_view line, std::size_t& pos) {
    // Gives nothing for a missing closing quote or for another escape. For "a\"b"=1 the result is
    // a"b, and pos is 6, at the equals sign.
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string text;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return text;
        }
        if (c == '\\') {
            if (++pos == line.size() || (line[pos] != '\\' && line[pos] != '"'))
                return std::nullopt;
        }
        text += line[pos];
    }
    return std::nullopt;
}

// The value's name ("" for @) and the position just past its "=".
std::optional<std::string> ValueName(std::string_view line, std::size_t& pos) {
    pos = 0;
    std::optional<std::string> name;
    if (!line.empty() && line[0] == '@') {
        name.emplace();
        pos = 1;
    } else {
        name = Quoted(line, pos);
    }
    // The equals sign must follow the name directly; a space between them makes the line
    // unreadable.
    if (!name || pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    return name;
}

bool IsHexValue(std::string_view line) {
    std::size_t pos = 0;
    // Only the start of the data is looked at, enough to tell whether a trailing backslash carries
    // the value on. ValueData checks the rest once the lines are joined.
    return ValueName(line, pos) && StartsWithWord(line.substr(pos), "hex");
}

// A hex continuation line starts with a byte or with the comma after one.
bool IsContinuation(std::string_view line) {
    // Expects a trimmed line, since the writer indents these. A value, section or comment line
    // starts with none of these characters, so it ends an open value.
    return !line.empty() && (HexDigit(line[0]) >= 0 || line[0] == ',');
}

std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // An empty list is a value of zero bytes, not an error.
    if (Trim(text).empty()) return bytes;
    for (std::size_t start = 0;;) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = Trim(text.substr(start, comma - start));
        // Each item is exactly two digits. A comma at the very end leaves an empty item, so "01,"
        // is refused.
        if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(HexDigit(item[0]) * 16 + HexDigit(item[1])));
        if (bytes.size() > RegNode::kMaxData) return std::nullopt;
        if (comma == text.size()) return bytes;
        start = comma + 1;
    }
}

std::optional<std::uint32_t> HexNumber(std::string_view text) {
    // Eight hex digits fill 32 bits, so the sum below cannot overflow.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : text) {
        if (HexDigit(c) < 0) return std::nullopt;
        number = number * 16 + static_cast<std::uint32_t>(HexDigit(c));
    }
    return number;
}

struct Data {
    unsigned type;
    std::vector<std::uint8_t> bytes;
};

std::optional<Data> ValueData(std::string_view text) {
    if (!text.empty() && text[0] == '"') {
        std::size_t pos = 0;
        const std::optional<std::string> quoted = Quoted(text, pos);
        // Text after the closing quote refuses the whole value rather than being dropped.
        if (!quoted || pos != text.size()) return std::nullopt;
        Data data{1, {}};
        // The file leaves out the closing zero, which the stored data has. "A" becomes the bytes
        // 41 00 00 00, low byte first.
        for (const char16_t c : Checked(*quoted) + u'\0') {
            data.bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            data.bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        return data;
    }
    if (StartsWithWord(text, "dword:")) {
        const std::optional<std::uint32_t> number = HexNumber(text.substr(6));
        if (!number) return std::nullopt;
        Data data{4, {}};
        // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            data.bytes.push_back(static_cast<std::uint8_t>(*number >> shift));
        }
        return data;
    }
    unsigned type = 3;
    if (StartsWithWord(text, "hex:")) {
        text.remove_prefix(4);
    } else if (StartsWithWord(text, "hex(")) {
        const std::size_t close = text.find("):");
        if (close == text.npos) return std::nullopt;
        // The type in the brackets is hexadecimal too, as the writer prints it: hex(b): means type
        // 11.
        const std::optional<std::uint32_t> number = HexNumber(text.substr(4, close - 4));
        if (!number) return std::nullopt;
        type = *number;
        text.remove_prefix(close + 2);
    } else {
        // Other forms, such as a lone "-", are not read, and the line is then kept as it stood.
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = HexBytes(text);
    if (!bytes) return std::nullopt;
    return Data{type, std::move(*bytes)};
}

}  // namespace

void RegParser::Feed(std::string_view bytes) {
    if (m_encoding == Encoding::unknown) {
        // A byte-order mark may be split between pieces, so the first three bytes are gathered
        // before the encoding is chosen. m_head stays shorter than three while the encoding is
        // unknown, so the subtraction cannot wrap.
        const std::size_t wanted = std::min<std::size_t>(3 - m_head.size(), bytes.size());
        m_head.append(bytes.substr(0, wanted));
        bytes.remove_prefix(wanted);
        if (m_head.size() < 3) return;
        Start();
    }
    if (m_encoding == Encoding::utf16) {
        DecodeUtf16(bytes);
    } else {
        Text(bytes);
    }
}

RegTree RegParser::Finish() {
    // Input shorter than three bytes has not reached Start yet; its bytes must still go through
    // the decoder.
    if (m_encoding == Encoding::unknown) Start();
    // Whatever was not ended by a line end may have been cut short: it is not taken, and it is
    // written back last, where it is read no more than it was here.
    std::string& tail = m_tree.Tail();
    // These lines stood before the unfinished one, so they go into the tail first, each with its
    // line end given back.
    for (const std::string& line : m_continuedLines) {
        if (Keepable(line)) tail += line + '\n';
    }
    DropContinuation();
    // Half a UTF-16 unit, a high surrogate without its partner or an unfinished overlong line
    // cannot be put in the tail, so the tree is only marked.
    if (m_overlong || m_oddByte >= 0 || m_high != 0) Lost();
    // No line end is added, so the tail is again unfinished when it is next read.
    if (!m_overlong && !Trim(m_line).empty() && Keepable(m_line)) tail += m_line;
    m_line.clear();
    m_overlong = false;
    // The key belongs to the tree that is moved out on the next line.
    m_key = nullptr;
    return std::move(m_tree);
}

void RegParser::Start() {
    std::string_view head = m_head;
    if (head.substr(0, 3) == "\xEF\xBB\xBF") {
        m_encoding = Encoding::utf8;
        head.remove_prefix(3);
    } else if (head.substr(0, 2) == "\xFF\xFE") {
        // The third byte gathered is already the first half of a unit. DecodeUtf16 holds it in
        // m_oddByte until the next piece.
        m_encoding = Encoding::utf16;
        head.remove_prefix(2);
    } else {
        m_encoding = Encoding::utf8;
    }
    if (m_encoding == Encoding::utf16) {
        DecodeUtf16(head);
    } else {
        Text(head);
    }
}

void RegParser::DecodeUtf16(std::string_view bytes) {
    std::string utf8;
    for (const char byte : bytes) {
        if (m_oddByte < 0) {
            m_oddByte = static_cast<unsigned char>(byte);
            continue;
        }
        const auto unit =
            static_cast<char16_t>(m_oddByte | (static_cast<unsigned char>(byte) << 8));
        m_oddByte = -1;
        // The pair may be split between two calls, which is why the high half is a member. D83D
        // then DE00 gives 10000 + F400 + 200 = 1F600, all in hex.
        if (m_high != 0) {
            const char16_t high = std::exchange(m_high, 0);
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                Utf::AppendUtf8(
                    utf8, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00));
                continue;
            }
            // Only the lone high half is replaced. The current unit is still handled below, so a
            // line feed after it ends the line as usual.
            utf8 += kInvalidUtf8;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            m_high = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            utf8 += kInvalidUtf8;
        } else {
            Utf::AppendUtf8(utf8, unit);
        }
    }
    Text(utf8);
}

void RegParser::Text(std::string_view utf8) {
    while (!utf8.empty()) {
        const std::size_t end = utf8.find('\n');
        const std::string_view piece = utf8.substr(0, end);
        // Checked before appending, so m_line never grows past kMaxLine. Once set, m_overlong
        // makes the loop skip everything up to the next line feed.
        if (!m_overlong && m_line.size() + piece.size() > kMaxLine) {
            // Only its start is kept in mind: whether it was a section header.
            const std::string_view start = Trim(m_line.empty() ? piece : m_line);
            m_overlongSection = !start.empty() && start[0] == '[';
            m_overlong = true;
            m_line.clear();
        }
        if (!m_overlong) m_line.append(piece);
        // The line goes on in the next piece; m_line holds what there is so far.
        if (end == utf8.npos) return;
        utf8.remove_prefix(end + 1);
        if (m_overlong) {
            // The overlong line cannot carry an open hex value on, so that value's lines are kept
            // first, as dangling.
            KeepContinuation(true);
            Lost();
            if (m_overlongSection) {
                // Without this the values under the unread header would be set in the previous
                // key.
                m_key = nullptr;
                m_anchor.afterSection = true;
                m_discarding = true;
            }
            m_overlong = false;
        } else {
            PhysicalLine(m_line);
        }
        m_line.clear();
    }
}

void RegParser::DropContinuation() {
    m_continuing = false;
    m_continued.clear();
    m_continuedLines.clear();
}

void RegParser::KeepContinuation(bool dangling) {
    for (std::size_t i = 0; i < m_continuedLines.size(); ++i) {
        // Only the last line is marked. It ends in a backslash, and the blank line the writer puts
        // after it stops the next line from being joined to it when the file is read again.
        Keep(m_continuedAnchor, m_continuedLines[i], dangling && i + 1 == m_continuedLines.size());
    }
    DropContinuation();
}

bool RegParser::Keepable(std::string_view raw) {
    // In UTF-16 this marks half a surrogate pair, which UTF-8 cannot hold.
    const bool holdable = m_encoding != Encoding::utf16 || raw.find(kInvalidUtf8) == raw.npos;
    if (holdable && !m_discarding) return true;
    Lost();
    // The header itself is gone, so the lines below it would have no section of their own to
    // return to.
    if (!holdable && !Trim(raw).empty() && Trim(raw)[0] == '[') m_discarding = true;
    return false;
}

void RegParser::Lost() {
    m_tree.SetKeptAll(false);
}

void RegParser::Keep(const Anchor& anchor, std::string_view raw, bool dangling) {
    if (!Keepable(raw)) return;
    RegKeptLine line{0, std::string(raw), dangling};
    if (anchor.key == nullptr) {
        m_tree.Head().push_back(std::move(line));
        return;
    }
    // The count of values set so far is the line's place: after two values it is 2, and the writer
    // puts it before the value at index 2. A value that replaces another does not raise the count.
    line.after = anchor.afterSection ? RegKeptLine::kAfterSection : anchor.key->Values().size();
    anchor.key->Keep(std::move(line));
}

void RegParser::PhysicalLine(std::string_view raw) {
    const std::string_view line = Trim(raw);
    if (m_continuing) {
        // The limit holds for the joined value as well, so many short lines cannot grow it without
        // bound.
        if (IsContinuation(line) && m_continued.size() + line.size() <= kMaxLine) {
            m_continuedLines.emplace_back(raw);
            if (line.back() == '\\') {
                m_continued.append(line.substr(0, line.size() - 1));
                return;
            }
            m_continued.append(line);
            const std::string value = std::move(m_continued);
            if (LogicalLine(value)) {
                DropContinuation();
            } else {
                // The value was complete but unreadable. Its last line has no trailing backslash,
                // so nothing needs to be marked dangling.
                KeepContinuation(false);
            }
            return;
        }
        // The rest of the value is missing: it is lost, and this line is read on its own.
        KeepContinuation(true);
    }
    if (line.empty()) return;
    // Comments and blank lines may come before the header. The first other line uses up m_atStart,
    // so the same text further down is kept as an unread line.
    if (line[0] != ';' && std::exchange(m_atStart, false) && line == kHeader) return;
    if (line[0] != ';' && line.back() == '\\' && IsHexValue(line)) {
        m_continued = line.substr(0, line.size() - 1);
        m_continuedLines.emplace_back(raw);
        m_continuedAnchor = m_anchor;
        m_continuing = true;
        return;
    }
    if (line[0] == ';' || !LogicalLine(line)) Keep(m_anchor, raw);
}

// Expects a trimmed line that is not empty, since its first character is read unchecked.
bool RegParser::LogicalLine(std::string_view line) {
    if (line[0] == '[') return Section(line);
    return (line[0] == '"' || line[0] == '@') && Utf::IsUtf8(line) && Value(line);
}

bool RegParser::Section(std::string_view line) {
    // Cleared first, so that after a damaged header Value refuses each line and PhysicalLine keeps
    // it instead.
    m_key = nullptr;
    if (line.size() >= 2 && line.back() == ']' && Utf::IsUtf8(line)) {
        const std::u16string inner = Checked(line.substr(1, line.size() - 2));
        const std::size_t separator = inner.find(u'\\');
        const std::optional<Hive> hive = RegTree::HiveFromName(inner.substr(0, separator));
        std::optional<std::vector<std::u16string>> path;
        if (separator == inner.npos) {
            path.emplace();
        } else {
            path = RegTree::SplitPath(std::u16string_view(inner).substr(separator + 1));
            if (path && path->empty()) path.reset();  // "[HKEY_CURRENT_USER\]"
        }
        // A section that appears twice leads to the same key, so its values are merged. A header
        // such as [-HKEY_CURRENT_USER\x] names no hive and counts as damaged.
        if (hive && path) m_key = m_tree.Create(*hive, *path);
    }
    if (m_key != nullptr) {
        m_anchor = {m_key, false};
        m_discarding = false;
        return true;
    }
    // The anchor's key stays the last one read, so the header and its lines follow that key's
    // section, or go to the head when there is none.
    m_anchor.afterSection = true;
    // Must come before PhysicalLine keeps the header, because Keepable turns discarding on again
    // if the header cannot be held.
    m_discarding = false;  // this header is kept, and what follows it stays under it
    return false;
}

bool RegParser::Value(std::string_view line) {
    if (m_key == nullptr) return false;
    std::size_t pos = 0;
    const std::optional<std::string> name = ValueName(line, pos);
    if (!name) return false;
    std::optional<Data> data = ValueData(line.substr(pos));
    // SetValue may still refuse the name or size, and the line is then kept. A repeated name takes
    // the later data.
    return data && m_key->SetValue(Checked(*name), data->type, std::move(data->bytes));
}
