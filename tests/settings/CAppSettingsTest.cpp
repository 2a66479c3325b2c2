// The settings store: what each reader makes of what is stored, what the writers store, and
// save paths that must not lead out of the device's root.
#include "settings/CAppSettings.h"

#include <climits>

#include "platform/files/CFile.h"
#include "platform/files/CSafeFile.h"
#include "platform/files/Folder.h"
#include "platform/registry/Registry.h"
#include "tests/support/RegValues.h"
#include "tests/support/TempDevice.h"

namespace fs = std::filesystem;

namespace {

using CAppSettingsTest = TempDeviceTest;
using Reader = int (CAppSettings::*)();

// Checks CAppSettings from both sides of the registry: values planted with raw calls are read
// through its readers, and values it writes are fetched back with raw calls, so a reader and a
// writer that share a mistake cannot cover for each other. The fixture supplies the registry file
// and a device root on the host. Table tests that need a clean start call Registry::Forget and
// delete the file before each row. Save paths get tests of their own, because what is read there
// decides where note pages are written.
const std::u16string kKey = u"Software\\tarvik\\lumo";

// Puts a value under the settings key as any program could have left it.
RegResult Store(const std::u16string& name, unsigned type, const Bytes& bytes) {
    return SetValue(HKEY_CURRENT_USER, kKey, name, type, bytes);
}
// Gives type and bytes together, so a comparison also catches a value stored under the wrong type.
// The result is empty when there is no such value.
std::optional<Stored> Load(const std::u16string& name) {
    return QueryValue(HKEY_CURRENT_USER, kKey, name);
}

// The bytes of an integer, lowest first: 0x01020304 becomes 4, 3, 2, 1. Going through the unsigned
// type keeps the shifts well defined for negative input, so -3 becomes FD FF FF FF.
Bytes Le(int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
            std::uint8_t(bits >> 24)};
}

// What ReadSavePath falls back to whenever the stored text is empty or is not accepted as a device
// path.
const std::u16string kDefaultFolder = u"\\My documents\\Skrivo Doc";

// The expected file is compared whole, so a reader that stored its preset as a side effect would
// add a line and fail here.
TEST_F(CAppSettingsTest, AnEmptyKeyReadsThePresetsAndExistsAfterwards) {
    CAppSettings settings;
    EXPECT_EQ(settings.m_strKey, u"Software\\tarvik\\lumo");
    EXPECT_EQ(settings.ReadSize(), -1);
    EXPECT_EQ(settings.ReadInk(), 9);
    EXPECT_EQ(settings.ReadNote(), 3);
    EXPECT_EQ(settings.ReadOpacity(), 80);
    EXPECT_EQ(settings.ReadCurrTool(), 2);
    EXPECT_EQ(settings.ReadRecentPage(), 0);
    EXPECT_EQ(settings.ReadPageNoPos(), 1);
    EXPECT_EQ(settings.ReadSavePath(), kDefaultFolder);
    // Reading wrote no value, only the key.
    EXPECT_EQ(
        ReadHostFile(m_registry),
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\tarvik\\lumo]\n\n");
}

// One planted value and the reader that has to make sense of it. The bytes are given raw, so a row
// can hold a length or type that the writers would not produce.
struct IntCase {
    const char* what;
    std::u16string name;
    unsigned type;
    Bytes stored;
    // A pointer to member, which lets one loop drive all the readers.
    Reader reader;
    int expected;
};

// The accepted ranges are ink 1 to 9, note and pgnopos 1 to 4, currtool 1 to 3 and opacity 0 to
// 100; size and recentpg pass through unbounded. A value out of range gives the preset, not the
// nearest bound: opacity -1 reads as 80, not 0, and note 5 as 3, not 4. The 8-byte opacity begins
// with 50, a value in range, so reading 80 shows that long data is rejected and not cut to four
// bytes.
TEST_F(CAppSettingsTest, ReadersSettleWhatIsStored) {
    const IntCase cases[] = {
        {"ink 0", u"ink", REG_BINARY, Le(0), &CAppSettings::ReadInk, 9},
        {"ink 10", u"ink", REG_BINARY, Le(10), &CAppSettings::ReadInk, 9},
        {"ink 1", u"ink", REG_BINARY, Le(1), &CAppSettings::ReadInk, 1},
        {"ink 9", u"ink", REG_BINARY, Le(9), &CAppSettings::ReadInk, 9},
        {"ink 5", u"ink", REG_BINARY, Le(5), &CAppSettings::ReadInk, 5},
        {"note 0", u"note", REG_BINARY, Le(0), &CAppSettings::ReadNote, 3},
        {"note 5", u"note", REG_BINARY, Le(5), &CAppSettings::ReadNote, 3},
        {"note 1", u"note", REG_BINARY, Le(1), &CAppSettings::ReadNote, 1},
        {"note 4", u"note", REG_BINARY, Le(4), &CAppSettings::ReadNote, 4},
        {"pgnopos 0", u"pgnopos", REG_BINARY, Le(0), &CAppSettings::ReadPageNoPos, 1},
        {"pgnopos 5", u"pgnopos", REG_BINARY, Le(5), &CAppSettings::ReadPageNoPos, 1},
        {"pgnopos 4", u"pgnopos", REG_BINARY, Le(4), &CAppSettings::ReadPageNoPos, 4},
        {"currtool 0", u"currtool", REG_BINARY, Le(0), &CAppSettings::ReadCurrTool, 2},
        {"currtool 4", u"currtool", REG_BINARY, Le(4), &CAppSettings::ReadCurrTool, 2},
        {"currtool 1", u"currtool", REG_BINARY, Le(1), &CAppSettings::ReadCurrTool, 1},
        {"currtool 3", u"currtool", REG_BINARY, Le(3), &CAppSettings::ReadCurrTool, 3},
        {"opacity 0", u"opacity", REG_BINARY, Le(0), &CAppSettings::ReadOpacity, 0},
        {"opacity 100", u"opacity", REG_BINARY, Le(100), &CAppSettings::ReadOpacity, 100},
        {"opacity -1", u"opacity", REG_BINARY, Le(-1), &CAppSettings::ReadOpacity, 80},
        {"opacity 101", u"opacity", REG_BINARY, Le(101), &CAppSettings::ReadOpacity, 80},
        {"size 0", u"size", REG_BINARY, Le(0), &CAppSettings::ReadSize, 0},
        {"size 7, unbounded", u"size", REG_BINARY, Le(7), &CAppSettings::ReadSize, 7},
        {"size -3", u"size", REG_BINARY, Le(-3), &CAppSettings::ReadSize, -3},
        {"recentpg 12", u"recentpg", REG_BINARY, Le(12), &CAppSettings::ReadRecentPage, 12},
        {"recentpg -2", u"recentpg", REG_BINARY, Le(-2), &CAppSettings::ReadRecentPage, -2},
        {"least significant byte first",
         u"size",
         REG_BINARY,
         {0, 0, 0, 1},
         &CAppSettings::ReadSize,
         0x01000000},
        // The type is not looked at: any 4 bytes are the integer.
        {"a REG_DWORD", u"ink", REG_DWORD, Le(4), &CAppSettings::ReadInk, 4},
        {"a 4-byte REG_SZ", u"size", REG_SZ, {'a', 0, 0, 0}, &CAppSettings::ReadSize, 0x61},
        // More than 4 bytes fail the read: the preset, then the range rule.
        {"size in 8 bytes", u"size", REG_BINARY, Bytes(8, 2), &CAppSettings::ReadSize, -1},
        {"recentpg in 8 bytes", u"recentpg", REG_BINARY, Bytes(8, 2), &CAppSettings::ReadRecentPage,
         0},
        {"ink in 8 bytes", u"ink", REG_BINARY, Bytes(8, 2), &CAppSettings::ReadInk, 9},
        {"opacity in 8 bytes",
         u"opacity",
         REG_BINARY,
         {50, 0, 0, 0, 0, 0, 0, 0},
         &CAppSettings::ReadOpacity,
         80},
        {"size in 2 bytes", u"size", REG_BINARY, {2, 0}, &CAppSettings::ReadSize, -1},
        {"opacity in no bytes", u"opacity", REG_BINARY, {}, &CAppSettings::ReadOpacity, 80},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts without a registry, both in memory and on disk, so that a value left by
        // the row before cannot pass for this one's.
        Registry::Forget();
        fs::remove(m_registry);
        ASSERT_EQ(Store(c.name, c.type, c.stored), RegResult::ok);
        CAppSettings settings;
        // The parentheses are needed, since a call binds more tightly than the .* operator.
        EXPECT_EQ((settings.*c.reader)(), c.expected);
    }
}

// Several values lie outside what the readers accept, such as note 42, opacity 101 and pgnopos 0.
// Finding them stored unchanged shows that range rules are applied on reading only.
TEST_F(CAppSettingsTest, WritersStoreFourBytesAsBinaryWithoutARangeCheck) {
    using Writer = bool (CAppSettings::*)(int);
    const struct {
        std::u16string name;
        Writer writer;
        int value;
    } cases[] = {
        {u"size", &CAppSettings::WriteSize, -2},
        {u"ink", &CAppSettings::WriteInk, 5},
        {u"note", &CAppSettings::WriteNote, 42},
        {u"opacity", &CAppSettings::WriteOpacity, 101},
        {u"currtool", &CAppSettings::WriteCurrTool, 2},
        {u"recentpg", &CAppSettings::WriteRecentPage, 0x01020304},
        {u"pgnopos", &CAppSettings::WritePageNoPos, 0},
    };
    // One object writes all the rows before the first is checked, so a writer that used another's
    // value name would be noticed.
    CAppSettings writer;
    for (const auto& c : cases) (writer.*c.writer)(c.value);

    // Nothing is kept back: a restart reads every value as stored.
    Registry::Forget();
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.name), (Stored{REG_BINARY, Le(c.value)})) << c.value;
    }
    // Spells the byte order out by hand, so that it does not depend on Le being right.
    EXPECT_EQ(Load(u"recentpg"), (Stored{REG_BINARY, {4, 3, 2, 1}}));
    // Looks at the file's text as well, which a raw query after a write would not pin down.
    EXPECT_NE(ReadHostFile(m_registry).find("\"ink\"=hex:05,00,00,00\n"), std::string::npos);
    EXPECT_EQ(CAppSettings().ReadNote(), 3);  // 42 was stored; the reader settles it
}

// The folder named here does not exist, so neither storing a path nor reading it back may require
// that it does.
TEST_F(CAppSettingsTest, SavePathIsStoredAsTextAndReadExactly) {
    CAppSettings settings;
    settings.WriteSavePath(u"\\My documents\\Not made yet");
    EXPECT_EQ(Load(u"savepath"), (Stored{REG_SZ, Utf16z(u"\\My documents\\Not made yet")}));
    // 26 characters and the terminating zero at two bytes each make 54 bytes; the zero is stored
    // as part of the value.
    EXPECT_EQ(Load(u"savepath")->bytes.size(), (26u + 1) * 2);
    EXPECT_EQ(CAppSettings().ReadSavePath(), u"\\My documents\\Not made yet");

    // Text ends at the first zero, or at the end of the bytes if there is none, so the row with a
    // zero inside drops its 'b'. The non-ASCII row has a character that takes two UTF-16 units,
    // which must both survive.
    const struct {
        const char* what;
        Bytes stored;
        std::u16string expected;
    } cases[] = {
        {"empty text", Utf16z(u""), kDefaultFolder},
        {"no bytes", {}, kDefaultFolder},
        {"no terminating zero", {'\\', 0, 'a', 0}, u"\\a"},
        {"a zero inside", {'\\', 0, 'a', 0, 0, 0, 'b', 0, 0, 0}, u"\\a"},
        {"non-ASCII", Utf16z(u"\\caf\u00e9 \U0001F600"), u"\\caf\u00e9 \U0001F600"},
        {"the root", Utf16z(u"\\"), u"\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Store(u"savepath", REG_SZ, c.stored), RegResult::ok);
        // The same object serves all the rows, so the path has to be read from the store on each
        // call and not remembered from an earlier one.
        EXPECT_EQ(settings.ReadSavePath(), c.expected);
    }
}

TEST_F(CAppSettingsTest, HostileSavePathsReadAsTheDefaultAndNoPageLandsOutsideTheRoot) {
    // This link sits inside the root but leads out of it, so judging the path by its text alone
    // would let the two rows that use it through.
    fs::create_directory_symlink(m_outside, m_root / "My documents" / "out");
    // Among the rows are climbs through "..", an overlong name, forward slashes, a drive letter,
    // paths through the link, and a lone low surrogate, which is not valid UTF-16.
    const std::u16string cases[] = {
        u"\\..\\..\\etc",
        u"\\My documents\\..\\..",
        u"\\" + std::u16string(5000, u'a'),
        u"/etc/passwd",
        u"\\My documents/Skrivo Doc",
        u"My documents\\Skrivo Doc",  // not from the root: no device path
        u"C:\\My Documents",
        u"\\My documents\\out",
        u"\\My documents\\out\\deeper",
        u"\\a\xdc00",
    };
    for (const std::u16string& path : cases) {
        // Traces the length, as one path is 5001 units long and another cannot be converted to
        // valid text.
        SCOPED_TRACE(path.size());
        ASSERT_EQ(Store(u"savepath", REG_SZ, Utf16z(path)), RegResult::ok);
        CAppSettings settings;
        const std::u16string folder = settings.ReadSavePath();
        EXPECT_EQ(folder, kDefaultFolder);
        // What the note window then does with it; from the second case on the folder is there.
        EXPECT_TRUE(Folder::Create(folder) || Folder::Exists(folder));
        // Goes on to write a page, so the test covers where the data lands and not just the string
        // that was returned.
        CSafeFile page(folder + u"\\notefile0.dat");
        // Six bytes are the five characters and their terminating zero.
        page.Write("b1.00", 6);
        page.Commit();
    }
    // These checks look at the host's file system directly, so a mistake in mapping device paths
    // to host paths cannot hide from them.
    EXPECT_TRUE(fs::is_empty(m_outside));
    EXPECT_TRUE(fs::exists(m_root / "My documents" / "Skrivo Doc" / "notefile0.dat"));
    EXPECT_FALSE(fs::exists(m_base / "etc"));
}

// A missing or negative count is treated as no earlier start, so -5 gives 1 and not -4. INT_MAX
// stays as it is, because adding one would overflow a signed int.
TEST_F(CAppSettingsTest, CountRunCountsOneMoreStart) {
    const struct {
        // Empty means that no value is planted at all, which is a different case from a stored 0.
        std::optional<int> stored;
        int expected;
    } cases[] = {{std::nullopt, 1}, {7, 8}, {-5, 1}, {0, 1}, {INT_MAX, INT_MAX}};
    for (const auto& c : cases) {
        Registry::Forget();
        fs::remove(m_registry);
        if (c.stored) {
            ASSERT_EQ(Store(u"run", REG_BINARY, Le(*c.stored)), RegResult::ok);
        }
        EXPECT_EQ(CAppSettings().CountRun(), c.expected);
        EXPECT_EQ(Load(u"run"), (Stored{REG_BINARY, Le(c.expected)}));
    }
    // The last row left INT_MAX in the store, so this is a further start at the limit.
    EXPECT_EQ(CAppSettings().CountRun(), INT_MAX);
}

// Neither the failed writes nor the failed reads may surface as anything but presets: ink reads 9
// although 5 was just written, and CountRun reports a first start.
TEST_F(CAppSettingsTest, AKeyThatCannotBeOpenedReadsAsMissingAndWritesNothing) {
    fs::create_directories(m_registry);  // a folder where the registry file should be
    CAppSettings settings;
    settings.WriteInk(5);
    settings.WriteSavePath(u"\\elsewhere");
    EXPECT_EQ(settings.ReadInk(), 9);
    EXPECT_EQ(settings.ReadOpacity(), 80);
    EXPECT_EQ(settings.ReadSavePath(), kDefaultFolder);
    EXPECT_EQ(settings.CountRun(), 1);
    // The obstacle must still be there; a writer that replaced it with a file would have destroyed
    // something it did not create.
    EXPECT_TRUE(fs::is_directory(m_registry));
}

TEST_F(CAppSettingsTest, NamesTheNoteFolderAndTheRunningProgram) {
    const CAppSettings settings;
    EXPECT_EQ(settings.GetNoteFolderName(), u"Skrivo Doc");
    const fs::path program(settings.GetModulePath());
    EXPECT_TRUE(program.is_absolute());
    // This is the name of the test executable, so renaming that build target means changing it
    // here.
    EXPECT_EQ(program.filename(), "settings_tests");
    EXPECT_TRUE(fs::is_regular_file(program));
}

}  // namespace
