// Reads registry-export text, a piece at a time, into a tree. It takes UTF-8 (with or without
// a byte-order mark) and the UTF-16 that registry exports are often saved in. What it cannot
// read is left out and the rest is kept: a damaged line; a section whose header is damaged,
// with the values under it; a last line without its line end, which may have been cut short;
// a line longer than kMaxLine. Nothing it is given makes it fail.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/RegTree.h"

class RegParser {
  public:
    static constexpr std::size_t kMaxLine = std::size_t{1} << 20;
    static constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

    void Feed(std::string_view bytes);
    RegTree Finish();

  private:
    enum class Encoding { unknown, utf8, utf16 };

    void Start(bool atEnd);
    void DecodeUtf16(std::string_view bytes);
    void Text(std::string_view utf8);
    void PhysicalLine(std::string_view line);
    void LogicalLine(std::string_view line);
    void Section(std::string_view line);
    void Value(std::string_view line);
    void DropContinuation();

    Encoding m_encoding = Encoding::unknown;
    std::string m_head;   // the first bytes, until the encoding is known
    int m_oddByte = -1;   // UTF-16: the first byte of a unit split between two pieces
    char16_t m_high = 0;  // UTF-16: a high surrogate waiting for its low half
    std::string m_line;   // the line read so far
    bool m_overlong = false;
    bool m_overlongSection = false;
    std::string m_continued;  // a hex value whose line ended in "\"
    bool m_continuing = false;
    bool m_atStart = true;  // before the first line that says anything
    RegTree m_tree;
    RegNode* m_key = nullptr;  // the key of the current section; null under a damaged header
};
