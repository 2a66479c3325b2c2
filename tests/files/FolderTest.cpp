// Folders: create only the last component, test, and list with the attributes.
#include "platform/files/Folder.h"

#include <algorithm>

#include "tests/support/TempDevice.h"

namespace fs = std::filesystem;

namespace {

using FolderTest = TempDeviceTest;

TEST_F(FolderTest, CreatesOnlyTheLastComponent) {
    EXPECT_TRUE(Folder::Create(u"\\My documents\\Skrivo Doc"));
    EXPECT_TRUE(fs::is_directory(m_root / "My documents" / "Skrivo Doc"));
    EXPECT_TRUE(Folder::Exists(u"\\My documents\\Skrivo Doc"));

    EXPECT_FALSE(Folder::Create(u"\\My documents\\Skrivo Doc"));  // exists already
    EXPECT_FALSE(Folder::Create(u"\\a\\b"));                      // parent missing
    EXPECT_FALSE(fs::exists(m_root / "a"));
    EXPECT_FALSE(Folder::Create(u"\\My documents\\..\\..\\x"));
    EXPECT_FALSE(fs::exists(m_base / "x"));

    WriteHostFile(m_root / "file", "x");
    EXPECT_FALSE(Folder::Exists(u"\\file"));
    EXPECT_FALSE(Folder::Exists(u"\\missing"));
}

TEST_F(FolderTest, EnumeratesNamesWithAttributes) {
    fs::create_directory(m_root / "My documents" / "Skrivo Doc");
    fs::create_directory(m_root / "My documents" / ".hidden folder");
    WriteHostFile(m_root / "My documents" / "note.info", "x");
    WriteHostFile(m_root / "My documents" / ".profile", "x");
    WriteHostFile(m_root / "My documents" / "caf\xc3\xa9", "x");
    WriteHostFile(m_root / "My documents" / "bad\xff", "x");  // not UTF-8: no device name
    WriteHostFile(m_root / "My documents" / "a\\b", "x");     // would read as two components

    std::vector<FolderEntry> entries = Folder::Enumerate(u"\\My documents");
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 5u);
    const struct {
        std::u16string name;
        bool isDirectory, isHidden;
    } expected[] = {
        {u".hidden folder", true, true}, {u".profile", false, true},   {u"Skrivo Doc", true, false},
        {u"caf\u00e9", false, false},    {u"note.info", false, false},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].isDirectory, expected[i].isDirectory) << i;
        EXPECT_EQ(entries[i].isHidden, expected[i].isHidden) << i;
    }

    EXPECT_TRUE(Folder::Enumerate(u"\\My documents\\Skrivo Doc").empty());
    EXPECT_TRUE(Folder::Enumerate(u"\\missing").empty());
    EXPECT_TRUE(Folder::Enumerate(u"\\My documents\\note.info").empty());
    EXPECT_TRUE(Folder::Enumerate(u"\\..").empty());
    EXPECT_EQ(Folder::Enumerate(u"\\").size(), 1u);  // only "My documents"
}

TEST_F(FolderTest, ListsLinksAsWhatTheyLeadToAndNeverOneOutOfTheRoot) {
    fs::create_directory(m_root / "inside");
    fs::create_directory(m_outside / "secret folder");
    WriteHostFile(m_outside / "secret.dat", "outside");
    WriteHostFile(m_root / "inside.dat", "inside");
    fs::create_directory_symlink(m_root / "inside", m_root / "to inside");
    fs::create_symlink(m_root / "inside.dat", m_root / "to inside.dat");
    fs::create_directory_symlink(m_outside / "secret folder", m_root / "to outside");
    fs::create_symlink(m_outside / "secret.dat", m_root / "to secret.dat");
    fs::create_directory_symlink("..", m_root / "up");
    fs::create_symlink(m_root / "missing", m_root / "dangling");

    std::vector<FolderEntry> entries = Folder::Enumerate(u"\\");
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    const struct {
        std::u16string name;
        bool isDirectory;
    } expected[] = {
        {u"My documents", true}, {u"inside", true},         {u"inside.dat", false},
        {u"to inside", true},    {u"to inside.dat", false},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].isDirectory, expected[i].isDirectory) << i;
    }
    EXPECT_TRUE(Folder::Enumerate(u"\\to outside").empty());
    EXPECT_TRUE(Folder::Enumerate(u"\\up").empty());
}

}  // namespace
