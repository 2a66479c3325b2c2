// Registry keys and values: the value query's contract, the file it is all kept in, restarts.
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <utility>

#include "platform/registry/RegNode.h"
#include "tests/support/RegValues.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempDevice.h"

namespace fs = std::filesystem;

namespace {

using RegistryTest = TempDeviceTest;

// Most tests here use this key. The expected file text repeats its exact spelling, so a change
// here means changing that text too.
const std::u16string kKey = u"Software\\tarvik\\lumo";

// The size argument works both ways: it goes in as the room in the buffer and comes out as the
// length of the value. That is why it is set again before each read into the buffer.
TEST_F(RegistryTest, QueryTellsTheSizeAndFailsOnASmallBufferOrAMissingValue) {
    CRegKey key(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(key.IsOpen());
    const std::uint8_t ink[] = {5, 0, 0, 0};
    ASSERT_EQ(key.SetValue(u"ink", REG_BINARY, ink, 4), RegResult::ok);

    unsigned type = 0;
    unsigned size = 0;
    // With no buffer, the call only reports type and length, and a size of 0 going in is no error.
    EXPECT_EQ(key.QueryValue(u"ink", &type, nullptr, &size), RegResult::ok);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 4u);

    std::uint8_t buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // One byte less than the four stored. The call must raise size from 3 to 4, so a caller can
    // make room and ask again.
    size = 3;
    EXPECT_EQ(key.QueryValue(u"ink", nullptr, buffer, &size), RegResult::moreData);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(buffer[0], 9);  // nothing is copied into a buffer that is too small

    size = 8;
    // The value was stored as "ink", so this also checks that the lookup ignores case. Of the 8
    // bytes offered 4 are filled, and the 9 after them stays.
    EXPECT_EQ(key.QueryValue(u"INK", &type, buffer, &size), RegResult::ok);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(buffer, ink, 4), 0);
    EXPECT_EQ(buffer[4], 9);

    size = 8;
    // Neither "note" nor the default value, whose name is empty, was stored. That is "missing",
    // while a buffer given without a size is "failed", because nothing says how much it can hold.
    EXPECT_EQ(key.QueryValue(u"note", &type, buffer, &size), RegResult::missing);
    EXPECT_EQ(key.QueryValue(u"", &type, nullptr, &size), RegResult::missing);
    EXPECT_EQ(key.QueryValue(u"ink", &type, buffer, nullptr), RegResult::failed);

    // The path holds two backslashes in a row, so one key name in it is empty. The object still
    // exists but is not open, and its queries answer "failed" rather than "missing".
    const CRegKey refused(HKEY_CURRENT_USER, u"Software\\\\lumo");
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_EQ(refused.QueryValue(u"ink", &type, nullptr, &size), RegResult::failed);
}

TEST_F(RegistryTest, KeysAndValueNamesIgnoreLetterCaseButKeepTheirSpelling) {
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, u"Software\\Tarvik", u"Size", REG_BINARY, {1, 0, 0, 0}),
              RegResult::ok);
    // The same key and value in other letters: this replaces type and data instead of adding a
    // second entry.
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, u"SOFTWARE\\tarvik", u"size", REG_DWORD, {2, 0, 0, 0}),
              RegResult::ok);
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, u"software\\TARVIK", u"SIZE"),
              (Stored{REG_DWORD, {2, 0, 0, 0}}));
    // Each hive has its own keys, so the same path under the other one finds nothing.
    EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Tarvik", u"Size").has_value());
    // The file shows the spelling of the first write with the data of the second. The bytes 02 00
    // 00 00 are taken lowest first, which gives 00000002.
    EXPECT_NE(ReadHostFile(m_registry)
                  .find("[HKEY_CURRENT_USER\\Software\\Tarvik]\n\"Size\"=dword:00000002\n"),
              std::string::npos);
}

TEST_F(RegistryTest, TheFileIsARegistryExportReadableByAPerson) {
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"ink", REG_BINARY, {5, 0, 0, 0}), RegResult::ok);
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"savepath", REG_SZ,
                       Utf16z(u"\\My documents\\Skrivo \"Doc\"")),
              RegResult::ok);
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"x", REG_DWORD, {5, 0, 0, 0}), RegResult::ok);
    // The empty name means the key's default value, which the file writes as @.
    ASSERT_EQ(SetValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C1", u"", REG_SZ,
                       Utf16z(u"\"/usr/bin/skrivo\"")),
              RegResult::ok);
    { const CRegKey empty(HKEY_CURRENT_USER, u"Software\\Empty"); }

    // The whole text is compared, so order and blank lines count too. Software\Empty was opened
    // last but stands first, so keys are not listed in the order they were made. It also shows
    // that opening a key is enough to create it, even with no values.
    EXPECT_EQ(ReadHostFile(m_registry),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Empty]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\tarvik\\lumo]\n"
              "\"ink\"=hex:05,00,00,00\n"
              "\"savepath\"=\"\\\\My documents\\\\Skrivo \\\"Doc\\\"\"\n"
              "\"x\"=dword:00000005\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shell\\Keys\\40C1]\n"
              "@=\"\\\"/usr/bin/skrivo\\\"\"\n"
              "\n");

    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(stat(m_registry.c_str(), &file), 0);
    ASSERT_EQ(stat(m_registry.parent_path().c_str(), &folder), 0);
    // The mask drops the file type and leaves the permission bits: the owner alone may read and
    // write the file, and enter its folder.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // A successful write leaves nothing behind under the name used for the new file.
    EXPECT_FALSE(fs::exists(m_registry.string() + ".new"));
}

TEST_F(RegistryTest, EveryValueSurvivesARestartWithItsTypeAndBytes) {
    Bytes large(300);
    // The cast keeps the low byte: i = 37 gives 259, stored as 3. As 7 is odd, the first 256
    // entries take every byte value once.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
    // The rows go beyond well-formed data: a dword of two bytes, text with no closing zero or an
    // odd number of bytes, half a surrogate pair, types other than the three named ones, and a
    // name and data at their size limits. Each must come back byte for byte.
    const struct {
        std::u16string name;
        Stored stored;
    } values[] = {
        {u"binary", {REG_BINARY, {5, 0, 0, 0}}},
        {u"empty", {REG_BINARY, {}}},
        {u"large", {REG_BINARY, large}},  // wraps over several lines
        {u"dword", {REG_DWORD, {0xFF, 0xFE, 0xFD, 0x80}}},
        {u"short dword", {REG_DWORD, {1, 2}}},
        {u"text", {REG_SZ, Utf16z(u"caf\u00e9 \u263a \U0001F600 \\ \" end")}},
        {u"empty text", {REG_SZ, Utf16z(u"")}},
        {u"two lines", {REG_SZ, Utf16z(u"a\r\nb")}},
        {u"no zero", {REG_SZ, {'a', 0}}},
        {u"odd", {REG_SZ, {'a', 0, 'b'}}},
        {u"lone surrogate", {REG_SZ, {0x00, 0xD8, 0, 0}}},
        {u"multi", {7, {'a', 0, 0, 0, 0, 0}}},
        {u"", {REG_SZ, Utf16z(u"default")}},
        {u"\"quoted\\name\"=@", {0x12345678, {1}}},
        {std::u16string(RegNode::kMaxValueName, u'n'),
         {REG_BINARY, Bytes(RegNode::kMaxData, 0xAB)}},
    };
    for (const auto& v : values) {
        // All values go into one key before any is read back, so they must also not disturb each
        // other. A failure is labelled with the length of the name.
        ASSERT_EQ(
            SetValue(HKEY_CURRENT_USER, u"Software\\All", v.name, v.stored.type, v.stored.bytes),
            RegResult::ok)
            << v.name.size();
    }
    { const CRegKey empty(HKEY_LOCAL_MACHINE, u"Software\\Empty\\Deep"); }
    const std::string written = ReadHostFile(m_registry);

    // Stands in for a restart: the reads that follow must be answered from the file.
    Registry::Forget();
    for (const auto& v : values) {
        EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, u"Software\\All", v.name), v.stored)
            << v.name.size();
    }
    { const CRegKey empty(HKEY_LOCAL_MACHINE, u"Software\\Empty\\Deep"); }
    EXPECT_EQ(ReadHostFile(m_registry), written);  // opening the keys that exist changed nothing
}

TEST_F(RegistryTest, WhatTheFileCannotHoldIsRefusedAndNothingIsWritten) {
    // In turn: a leading, a trailing and a doubled backslash, a key name of 256 characters, a zero
    // character and a line break. The zero needs the explicit length 3, or the string would end
    // after "a".
    const std::u16string paths[] = {u"\\Software",
                                    u"Software\\",
                                    u"a\\\\b",
                                    std::u16string(256, u'k'),
                                    std::u16string(u"a\0b", 3),
                                    u"a\nb"};
    for (const std::u16string& path : paths) {
        EXPECT_FALSE(CRegKey(HKEY_CURRENT_USER, path).IsOpen()) << path.size();
    }
    // This path is valid, so the failures below come from the value names and data and not from
    // the key.
    CRegKey key(HKEY_CURRENT_USER, u"Software");
    const std::uint8_t byte = 1;
    EXPECT_EQ(key.SetValue(u"line\nbreak", REG_BINARY, &byte, 1), RegResult::failed);
    // The length 4 keeps the zero character as part of the name.
    EXPECT_EQ(key.SetValue(std::u16string(u"nul\0", 4), REG_BINARY, &byte, 1), RegResult::failed);
    EXPECT_EQ(key.SetValue(u"x", REG_BINARY, nullptr, 1), RegResult::failed);
    // One byte over the limit. The restart test stores exactly kMaxData bytes, so the two together
    // fix the boundary.
    const Bytes tooLarge(RegNode::kMaxData + 1);
    EXPECT_EQ(
        key.SetValue(u"x", REG_BINARY, tooLarge.data(), static_cast<unsigned>(tooLarge.size())),
        RegResult::failed);
    // Only the key opened above is in the file; the refused paths and values left no trace.
    EXPECT_EQ(ReadHostFile(m_registry),
              "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\n");
}

TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // A folder where the file should be, and a pipe, which a blocking open would wait on for good.
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"folder", [](const fs::path& file) { fs::create_directories(file); }},
        {"pipe",
         [](const fs::path& file) {
             // mkfifo makes no missing folders, so the parent has to be there first.
             fs::create_directories(file.parent_path());
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Each case needs a fresh place, so the fixture is taken down and set up again by hand;
        // the framework itself takes down the last one. A failed ASSERT only leaves the function
        // it stands in, hence the wrappers around SetUp and make.
        TearDown();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(make(m_registry));
        // This looks at the path without opening it, so the pipe cannot block the test.
        const fs::file_status before = fs::symlink_status(m_registry);
        const CRegKey key(HKEY_CURRENT_USER, kKey);
        EXPECT_FALSE(key.IsOpen());
        EXPECT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"ink", REG_BINARY, {5, 0, 0, 0}),
                  RegResult::failed);
        // The folder or pipe is still there and was not replaced by a regular file.
        EXPECT_EQ(fs::symlink_status(m_registry).type(), before.type());
    }
}

TEST_F(RegistryTest, APipeAtTheNewFilesNameHoldsNoWriteUp) {
    // The first write also creates the folder in which the pipe is made, and leaves contents to
    // compare with.
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"ink", REG_BINARY, {5, 0, 0, 0}), RegResult::ok);
    const std::string stored = ReadHostFile(m_registry);
    const fs::path pipe = m_registry.string() + ".new";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nobody reads from the pipe, so a plain blocking open for writing would hang here. The write
    // has to come back with a failure.
    EXPECT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"ink", REG_BINARY, {6, 0, 0, 0}),
              RegResult::failed);
    EXPECT_EQ(ReadHostFile(m_registry), stored);
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
}

TEST_F(RegistryTest, AFailedWriteKeepsWhatWasStoredBefore) {
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"ink", REG_BINARY, {5, 0, 0, 0}), RegResult::ok);
    const std::string before = ReadHostFile(m_registry);
    fs::create_directory(m_registry.string() + ".new");  // the new file cannot be made

    CRegKey key(HKEY_CURRENT_USER, kKey);
    const std::uint8_t seven[] = {7, 0, 0, 0};
    // The three ways to change the registry are tried while writing is blocked: replacing a value,
    // adding one and creating a key.
    EXPECT_EQ(key.SetValue(u"ink", REG_BINARY, seven, 4), RegResult::failed);
    EXPECT_EQ(key.SetValue(u"note", REG_BINARY, seven, 4), RegResult::failed);
    EXPECT_FALSE(CRegKey(HKEY_CURRENT_USER, u"Software\\New").IsOpen());
    // Nothing was forgotten in between, so these reads check that the failed changes do not show
    // up in the running program either.
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"ink"), (Stored{REG_BINARY, {5, 0, 0, 0}}));
    EXPECT_FALSE(QueryValue(HKEY_CURRENT_USER, kKey, u"note").has_value());
    EXPECT_EQ(ReadHostFile(m_registry), before);

    fs::remove(m_registry.string() + ".new");
    // The same open key works again once the obstacle is gone. The reads after Forget show that
    // the new value reached the file and the old one was kept.
    EXPECT_EQ(key.SetValue(u"note", REG_BINARY, seven, 4), RegResult::ok);
    Registry::Forget();
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"note"), (Stored{REG_BINARY, {7, 0, 0, 0}}));
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kKey, u"ink"), (Stored{REG_BINARY, {5, 0, 0, 0}}));
}

// Clears the file path set for the test, so that the path comes from the environment. TearDown
// sets it again before the base class cleans up, so that step does not run with a path taken from
// the environment.
class RegistryLocationTest : public TempDeviceTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        Registry::SetFile({});
    }
    void TearDown() override {
        Registry::SetFile(m_registry);
        TempDeviceTest::TearDown();
    }
    const SavedEnvironment m_saved{"SKRIVO_REGISTRY", "XDG_CONFIG_HOME", "HOME"};
};

TEST_F(RegistryLocationTest, FollowsTheEnvironment) {
    // The variables are set from the weakest to the strongest, and each new one must win over
    // those before it. The path follows every change without a further call to SetFile.
    setenv("HOME", (m_base / "home").c_str(), 1);
    unsetenv("SKRIVO_REGISTRY");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::FilePath(), m_base / "home" / ".config" / "skrivo" / "registry.reg");
    // A relative folder is passed over, and the path under HOME stays in force.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(Registry::FilePath(), m_base / "home" / ".config" / "skrivo" / "registry.reg");
    setenv("XDG_CONFIG_HOME", (m_base / "xdg").c_str(), 1);
    EXPECT_EQ(Registry::FilePath(), m_base / "xdg" / "skrivo" / "registry.reg");
    setenv("SKRIVO_REGISTRY", (m_base / "mine.reg").c_str(), 1);
    EXPECT_EQ(Registry::FilePath(), m_base / "mine.reg");

    // A real write shows that the path is also used for storing, not just reported.
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, kKey, u"run", REG_BINARY, {1, 0, 0, 0}), RegResult::ok);
    EXPECT_TRUE(fs::is_regular_file(m_base / "mine.reg"));
}

}  // namespace
