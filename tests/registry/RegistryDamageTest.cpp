// A damaged registry file loses only what cannot be read: the rest is read, and kept when the
// file is written again.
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
