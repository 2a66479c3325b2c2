// UTF-8 and UTF-16 at the host boundary: every form of a code point round trips, and every byte
// sequence that is not UTF-8, and every lone surrogate, is refused rather than guessed at.
#include "platform/base/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One text in both encodings. Both strings carry their length, so a NUL can stand inside the text.
struct Valid {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(UtfTest, EveryLengthOfCodePointRoundTrips) {
    // The rows sit on the edges where the encoded length changes: U+0080 and U+07FF take two
    // bytes, U+0800 and U+FFFF three, U+10000 and U+10FFFF four. U+D7FF and U+E000 are the
    // neighbours of the surrogate range.
    const Valid cases[] = {
        {"empty", "", u""},
        {"ASCII and NUL", std::string("a\0z", 3), std::u16string(u"a\0z", 3)},
        {"two bytes, first and last", "\xc2\x80\xdf\xbf", u"\u0080\u07ff"},
        {"three bytes, first and last", "\xe0\xa0\x80\xef\xbf\xbf", u"\u0800\uffff"},
        {"around the surrogates", "\xed\x9f\xbf\xee\x80\x80", u"\ud7ff\ue000"},
        {"four bytes, first and last", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", u"\U00010000\U0010ffff"},
        {"mixed", "caf\xc3\xa9 \xf0\x9f\x98\x80!", u"caf\u00e9 \U0001F600!"},
    };
    for (const Valid& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Utf::IsUtf8(c.utf8));
        // A refusal is an empty optional and equals no string, so even the empty text must come
        // back as a string.
        EXPECT_EQ(Utf::FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf::ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(Utf::ToUtf8Lossy(c.utf16), c.utf8);
    }
}

TEST(UtfTest, RefusesBytesThatAreNotUtf8) {
    // Overlong forms spell a character in more bytes than it needs: C0 AF would be "/". The
    // literal after E2 is split because "\xe2a" would read as one escape.
    const std::pair<const char*, std::string> cases[] = {
        {"continuation byte alone", "a\x80"},
        {"cut after the lead byte", "a\xc3"},
        {"cut inside four bytes", "\xf0\x9f\x98"},
        {"lead byte then ASCII",
         "\xe2"
         "a\x82"},
        {"overlong two bytes", "\xc0\xaf"},
        {"overlong three bytes", "\xe0\x80\xaf"},
        {"overlong four bytes", "\xf0\x80\x80\xaf"},
        {"encoded high surrogate", "\xed\xa0\x80"},
        {"encoded low surrogate", "\xed\xbf\xbf"},
        {"past U+10FFFF", "\xf4\x90\x80\x80"},
        {"five-byte lead", "\xf8\x88\x80\x80\x80"},
        {"0xFF", "ok\xff"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Utf::IsUtf8(bytes));
        EXPECT_EQ(Utf::FromUtf8(bytes), std::nullopt);
    }
}

TEST(UtfTest, ALoneSurrogateHasNoUtf8FormButAMessageShowsAReplacement) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"a\xd800z", "a\xef\xbf\xbdz"},
        {u"a\xdc00", "a\xef\xbf\xbd"},
        {u"\xd800", "\xef\xbf\xbd"},
        {u"\xdc00\xd800", "\xef\xbf\xbd\xef\xbf\xbd"},  // a pair only in the other order
        {u"\xd800\xd800\xdc00", "\xef\xbf\xbd\xf0\x90\x80\x80"},
    };
    for (const auto& [text, lossy] : cases) {
        SCOPED_TRACE(testing::PrintToString(lossy));
        EXPECT_EQ(Utf::ToUtf8(text), std::nullopt);
        EXPECT_EQ(Utf::ToUtf8Lossy(text), lossy);
    }
}

}  // namespace
