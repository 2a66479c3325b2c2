// A damaged registry file loses only what cannot be read: the rest is read, and kept when the
// file is written again.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/RegValues.h"
#include "tests/support/TempDevice.h"

namespace {

using RegistryDamageTest = TempDeviceTest;

const std::u16string kKey = u"Software\\tarvik\\lumo";
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\tarvik\\lumo]\n";
const std::string kInk = "\"ink\"=hex:05,00,00,00\n";
const std::string kNote = "\"note\"=hex:03,00,00,00\n";

struct Damage {
    const char* what;
    std::string file;
    std::vector<std::u16string> kept;  // values under kKey that must read back
    std::vector<std::u16string> lost;  // values under kKey that must not
};

std::string Utf16WithBom(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        if (c == '\n') bytes += std::string("\r\0", 2);
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

const Damage kDamage[] = {
    {"cut inside a string",
     kHeader + kSection + kInk + "\"savepath\"=\"\\\\My documents\\\\Sk",
     {u"ink"},
     {u"savepath"}},
    // "hex:05,00" would read as a 2-byte value: a last line without its end is not trusted.
    {"cut inside hex bytes", kHeader + kSection + kNote + "\"ink\"=hex:05,00", {u"note"}, {u"ink"}},
    {"cut inside a continued value",
     kHeader + kSection + kInk + "\"big\"=hex:01,02,\\\n  03,04,\\\n",
     {u"ink"},
     {u"big"}},
    {"continued value whose rest is missing",
     kHeader + kSection + "\"big\"=hex:01,02,\\\n" + kInk,
     {u"ink"},
     {u"big"}},
    {"cut inside the section header",
     kHeader + kSection + kInk + "[HKEY_CURRENT_USER\\Software\\tar",
     {u"ink"},
     {}},
    {"a line that is no key, value or comment",
     kHeader + kSection + kInk + "this is not a line of the format\n" + kNote,
     {u"ink", u"note"},
     {}},
    {"bad hex bytes",
     kHeader + kSection + "\"ink\"=hex:05,0g,00,00\n\"size\"=hex:1,00\n\"run\"=hex:01,,00\n" +
         "\"opacity\"=dword:123456789\n" + kNote,
     {u"note"},
     {u"ink", u"size", u"run", u"opacity"}},
    {"a wrong header", "REGEDIT4\n\n" + kSection + kInk + kNote, {u"ink", u"note"}, {}},
    {"no header", kSection + kInk, {u"ink"}, {}},
    {"invalid UTF-8 in a value",
     kHeader + kSection + "\"caf\xC3\"=hex:01\n" + kInk + kNote,
     {u"ink", u"note"},
     {}},
    // The values of a section whose header cannot be read must not land in the section above.
    {"invalid UTF-8 in a header",
     kHeader + kSection + kInk + "[HKEY_CURRENT_USER\\Software\\\xE9t\xE9]\n" + kNote,
     {u"ink"},
     {u"note"}},
    {"a header naming no hive",
     kHeader + kSection + kInk + "[HKEY_NOWHERE\\x]\n" + kNote,
     {u"ink"},
     {u"note"}},
    {"a header with an empty key name",
     kHeader + kSection + kInk + "[HKEY_CURRENT_USER\\Software\\\\x]\n" + kNote,
     {u"ink"},
     {u"note"}},
    {"a huge value line",
     kHeader + kSection + kInk + "\"huge\"=\"" + std::string(3 << 20, 'x') + "\"\n" + kNote,
     {u"ink", u"note"},
     {u"huge"}},
    {"a huge header",
     kHeader + kSection + kInk + "[HKEY_CURRENT_USER\\" + std::string(3 << 20, 'k') + "]\n" + kNote,
     {u"ink"},
     {u"note"}},
    {"UTF-16 with a byte-order mark",
     Utf16WithBom(kHeader + kSection + kInk + kNote),
     {u"ink", u"note"},
     {}},
    {"CRLF line ends and a UTF-8 byte-order mark",
     "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
     "[HKEY_CURRENT_USER\\Software\\tarvik\\lumo]\r\n\"ink\"=hex:05,00,00,00\r\n",
     {u"ink"},
     {}},
    {"binary noise",
     std::string("\0\x01\xFF\n[\n\"\n@\n=\n\\\n", 14) + kSection + kInk,
     {u"ink"},
     {}},
    {"values before any section", kHeader + kNote + kSection + kInk, {u"ink"}, {u"note"}},
    {"an empty file", "", {}, {u"ink"}},
};

TEST_F(RegistryDamageTest, LosesOnlyWhatCannotBeRead) {
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.what);
        Registry::Forget();
        WriteHostFile(m_registry, d.file);
        for (const std::u16string& name : d.kept) {
            EXPECT_TRUE(QueryValue(HKEY_CURRENT_USER, kKey, name).has_value()) << name.size();
        }
        for (const std::u16string& name : d.lost) {
            EXPECT_FALSE(QueryValue(HKEY_CURRENT_USER, kKey, name).has_value()) << name.size();
        }
        // The next change writes the file anew, and what could be read stays after a restart.
        ASSERT_EQ(SetValue(HKEY_CURRENT_USER, u"Software\\Other", u"x", REG_BINARY, {1}),
                  RegResult::ok);
        Registry::Forget();
        for (const std::u16string& name : d.kept) {
            EXPECT_TRUE(QueryValue(HKEY_CURRENT_USER, kKey, name).has_value()) << name.size();
        }
        EXPECT_TRUE(QueryValue(HKEY_CURRENT_USER, u"Software\\Other", u"x").has_value());
        std::filesystem::remove(m_registry);
    }
}

struct Carried {
    const char* what;
    std::string file;
    std::string rewritten;  // the file after "size" is set
};

const std::string kSize = "\"size\"=hex:02,00,00,00\n";
const std::string kOther = "[HKEY_CURRENT_USER\\Software\\Other]\n";

// Each damaged line comes back byte for byte, beside the lines it stood between: inside its
// key's section, or, under a header that could not be read, after the section of the key above,
// so that it never lands under a key that can be read.
const Carried kCarried[] = {
    {"comments, before the first section and inside one",
     kHeader + "; made by hand\n" + kSection + kInk + ";\tink is 5\n" + kNote,
     kHeader + "; made by hand\n\n" + kSection + kInk + ";\tink is 5\n" + kNote + kSize + "\n"},
    {"invalid UTF-8 in another key",
     kHeader + kOther +
         "\"caf\xC3\"=hex:01\n\"x\"=hex:02\n[HKEY_CURRENT_USER\\\xE9]\n\"y\"=hex:03\n" + kSection +
         kInk,
     kHeader + kOther +
         "\"caf\xC3\"=hex:01\n\"x\"=hex:02\n[HKEY_CURRENT_USER\\\xE9]\n\"y\"=hex:03\n\n" +
         kSection + kInk + kSize + "\n"},
    {"random bytes, a NUL and a CR among them",
     kHeader + kSection + kInk + std::string("\x01\xFF\xFE\0junk\r\n", 10) + "=\n" + kNote,
     kHeader + kSection + kInk + std::string("\x01\xFF\xFE\0junk\r\n", 10) + "=\n" + kNote + kSize +
         "\n"},
    {"a value of the program's own that cannot be read",
     kHeader + kSection + kInk + "\"size\"=hex:1,00\n" + kNote,
     kHeader + kSection + kInk + "\"size\"=hex:1,00\n" + kNote + kSize + "\n"},
    {"a header naming no hive, with a value under it",
     kHeader + kSection + kInk + "[HKEY_NOWHERE\\x]\n" + kNote,
     kHeader + kSection + kInk + kSize + "[HKEY_NOWHERE\\x]\n" + kNote + "\n"},
    // The blank line after it keeps the next line from being read as the rest of the value.
    {"a continued value whose rest is missing",
     kHeader + kSection + "\"big\"=hex:01,02,\\\n" + kInk,
     kHeader + kSection + "\"big\"=hex:01,02,\\\n\n" + kInk + kSize + "\n"},
    {"a continued value with a bad byte",
     kHeader + kSection + kInk + "\"big\"=hex:01,\\\n  0g,\\\n  03\n" + kNote,
     kHeader + kSection + kInk + "\"big\"=hex:01,\\\n  0g,\\\n  03\n" + kNote + kSize + "\n"},
    {"a wrong header", "REGEDIT4\n" + kSection + kInk,
     kHeader + "REGEDIT4\n\n" + kSection + kInk + kSize + "\n"},
    {"a last line cut short", kHeader + kSection + kInk + "\"savepath\"=\"\\\\My doc",
     kHeader + kSection + kInk + kSize + "\n\"savepath\"=\"\\\\My doc"},
    {"a continued value cut short at the end",
     kHeader + kSection + kInk + "\"big\"=hex:01,02,\\\n  03,\\\n",
     kHeader + kSection + kInk + kSize + "\n\"big\"=hex:01,02,\\\n  03,\\\n"},
};

TEST_F(RegistryDamageTest, ARewriteCarriesEveryLineItCouldNotRead) {
    for (const Carried& c : kCarried) {
        SCOPED_TRACE(c.what);
        Registry::Forget();
        WriteHostFile(m_registry, c.file);
        ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"size", REG_BINARY, {2, 0, 0, 0}),
                  RegResult::ok);
        EXPECT_EQ(ReadHostFile(m_registry), c.rewritten);
        // Read again after a restart, the file is the same tree: the next rewrite changes nothing.
        Registry::Forget();
        EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"size"), (Stored{REG_BINARY, {2, 0, 0, 0}}));
        ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"size", REG_BINARY, {2, 0, 0, 0}),
                  RegResult::ok);
        EXPECT_EQ(ReadHostFile(m_registry), c.rewritten);
        EXPECT_FALSE(std::filesystem::exists(m_registry.string() + ".old"));
        std::filesystem::remove(m_registry);
    }
}

// A line too long to hold, or UTF-16 text that UTF-8 cannot hold, cannot be carried: the file as
// it was stays beside the new one, once.
TEST_F(RegistryDamageTest, WhatCannotBeCarriedKeepsTheOldFileBeside) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a huge line",
         kHeader + kSection + kInk + "\"huge\"=\"" + std::string(3 << 20, 'x') + "\"\n" + kNote},
        {"half a surrogate pair in UTF-16",
         Utf16WithBom(kHeader + kSection + kInk) + std::string("\x3B\0\x00\xD8\r\0\n\0", 8)},
    };
    const std::string old = m_registry.string() + ".old";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Registry::Forget();
        WriteHostFile(m_registry, c.file);
        ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"size", REG_BINARY, {2, 0, 0, 0}),
                  RegResult::ok);
        std::ifstream in(old, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.file);
        EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"ink"), (Stored{REG_BINARY, {5, 0, 0, 0}}));
        // What the new file holds is carried whole: nothing more is kept, now or after a restart.
        ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"note", REG_BINARY, {1, 0, 0, 0}),
                  RegResult::ok);
        Registry::Forget();
        ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"note", REG_BINARY, {2, 0, 0, 0}),
                  RegResult::ok);
        EXPECT_FALSE(std::filesystem::exists(m_registry.string() + ".old2"));
        std::filesystem::remove(old);
    }
}

TEST_F(RegistryDamageTest, ReadValuesKeepTheirBytes) {
    WriteHostFile(m_registry, Utf16WithBom(kHeader + kSection + kInk +
                                           "\"savepath\"=\"\\\\My documents\\\\x\"\n" +
                                           "\"long\"=hex:01,02,\\\n  03,\\\n  04\n@=dword:5\n"));
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"ink"), (Stored{REG_BINARY, {5, 0, 0, 0}}));
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"savepath"),
              (Stored{REG_SZ, Utf16z(u"\\My documents\\x")}));
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"long"), (Stored{REG_BINARY, {1, 2, 3, 4}}));
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u""), (Stored{REG_DWORD, {5, 0, 0, 0}}));
}

TEST_F(RegistryDamageTest, LaterLinesWinAndSectionsMergeRegardlessOfCase) {
    WriteHostFile(m_registry,
                  kHeader + kSection + "\"ink\"=hex:01,00,00,00\n" +
                      "[hkey_current_user\\SOFTWARE\\Tarvik\\LUMO]\n\"INK\"=hex:02,00,00,00\n");
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"ink"), (Stored{REG_BINARY, {2, 0, 0, 0}}));
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"note", REG_BINARY, {3, 0, 0, 0}), RegResult::ok);
    EXPECT_EQ(ReadHostFile(m_registry),
              kHeader + kSection + "\"ink\"=hex:02,00,00,00\n" + kNote + "\n");
}

}  // namespace
