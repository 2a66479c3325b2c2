// Reads registry-export text, a piece at a time, into a tree. It takes UTF-8 (with or without
// a byte-order mark) and the UTF-16 that registry exports are often saved in. What it cannot
// read is left out of the keys and the rest is read: a damaged line; a section whose header is
// damaged, with the values under it; a last line without its line end, which may have been cut
// short; a line longer than kMaxLine. Nothing it is given makes it fail. Every line it leaves
// out goes into the tree as it stood, with the key it stood under, for the writer to carry
// through; blank lines are the writer's own layout and are not kept. What cannot be held that
// way (a line longer than kMaxLine, a UTF-16 line with half a surrogate pair) marks the tree as
// not keeping all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegTree.h"

class RegParser {
  public:
    static constexpr std::size_t kMaxLine = std::size_t{1} << 20;
    static constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

    void Feed(std::string_view bytes);
    RegTree Finish();

  private:
    enum class Encoding { unknown, utf8, utf16 };

    void Start();
    void DecodeUtf16(std::string_view bytes);
    void Text(std::string_view utf8);
    // Where a line left out goes: under the key of the current section, or after the whole
    // section of the last key that was read (a null key: before the first section).
    struct Anchor {
        RegNode* key = nullptr;
        bool afterSection = false;
    };

    void PhysicalLine(std::string_view raw);
    // False when the line was left out.
    bool LogicalLine(std::string_view line);
    bool Section(std::string_view line);
    bool Value(std::string_view line);
    void DropContinuation();
    // The lines of a hex value that was not read go back in as lines left out; dangling: no
    // line carried the value on, and the last of them is marked so.
    void KeepContinuation(bool dangling);
    void Keep(const Anchor& anchor, std::string_view raw, bool dangling = false);
    // False, with the tree marked, for a line that cannot be carried as it stood.
    bool Keepable(std::string_view raw);
    void Lost();

    Encoding m_encoding = Encoding::unknown;
    std::string m_head;   // the first bytes, until the encoding is known
    int m_oddByte = -1;   // UTF-16: the first byte of a unit split between two pieces
    char16_t m_high = 0;  // UTF-16: a high surrogate waiting for its low half
    std::string m_line;   // the line read so far
    bool m_overlong = false;
    bool m_overlongSection = false;
    std::string m_continued;                    // a hex value whose line ended in "\"
    std::vector<std::string> m_continuedLines;  // its lines as they stood
    Anchor m_continuedAnchor;
    bool m_continuing = false;
    bool m_atStart = true;  // before the first line that says anything
    RegTree m_tree;
    RegNode* m_key = nullptr;  // the key of the current section; null under a damaged header
    Anchor m_anchor;
    // After a section header that could not be kept: the lines under it are not kept either, or
    // a rewrite would put them under the key above.
    bool m_discarding = false;
};
