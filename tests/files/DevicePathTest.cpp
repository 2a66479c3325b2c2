// Device paths: where they land under the root, and every way out of the root refused.
#include "platform/files/DevicePath.h"

#include <stdlib.h>

#include <optional>

#include "platform/files/CFile.h"
#include "platform/files/CFileException.h"
#include "platform/files/Folder.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempDevice.h"

namespace fs = std::filesystem;

namespace {

using DevicePathTest = TempDeviceTest;

struct Accepted {
    std::u16string device;
    std::string host;  // relative to the root
};

TEST_F(DevicePathTest, MapsUnderTheRoot) {
    const Accepted cases[] = {
        {u"\\My documents\\Skrivo Doc\\notefile0.dat", "My documents/Skrivo Doc/notefile0.dat"},
        {u"My documents\\a", "My documents/a"},  // no leading "\": from the root
        {u"\\\\a\\\\\\\\b\\", "a/b"},
        {u"\\a\\.\\b", "a/b"},
        {u"\\", ""},
        {u"", ""},
        {u"\\caf\u00e9\\\U0001F600", "caf\xc3\xa9/\xf0\x9f\x98\x80"},
        {u"\\a:b\\ c \\...", "a:b/ c /..."},
    };
    const fs::path root = fs::canonical(m_root);
    for (const Accepted& c : cases) {
        const std::optional<fs::path> host = DevicePath::ToHost(c.device);
        ASSERT_TRUE(host.has_value()) << c.host;
        EXPECT_EQ(*host, c.host.empty() ? root : root / c.host);
    }
}

TEST_F(DevicePathTest, RefusesPathsThatLeaveTheRootOrCannotBeNamed) {
    const std::u16string longName(5000, u'a');
    std::u16string manyShortNames;
    for (int i = 0; i < 2100; ++i) manyShortNames += u"\\ab";
    const std::u16string cases[] = {
        u"\\..\\..\\etc",
        u"\\My documents\\..\\..",
        u"..",
        u"\\a\\..",
        u"/etc/passwd",
        u"\\My documents/Skrivo Doc",
        std::u16string(u"\\a\0b", 4),
        u"\\" + longName,
        manyShortNames,
        std::u16string(128, u'\u00e9'),  // 256 bytes in UTF-8: one more than a host name holds
        u"\\a\xd800z",                   // a lone surrogate has no host spelling
    };
    for (const std::u16string& c : cases) {
        EXPECT_FALSE(DevicePath::ToHost(c).has_value()) << c.size();
        EXPECT_FALSE(DevicePath::IsValid(c));
        try {
            DevicePath::ToHostOrThrow(c);
            ADD_FAILURE() << "accepted a path of " << c.size() << " characters";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::badPath);
            EXPECT_EQ(e.m_strFileName, c);
        }
    }
    // The longest name the host takes is still a name.
    EXPECT_TRUE(DevicePath::IsValid(std::u16string(127, u'\u00e9') + u"a"));
}

TEST_F(DevicePathTest, LinksMayNotLeadOutOfTheRoot) {
    WriteHostFile(m_outside / "secret", "outside");
    WriteHostFile(m_root / "inside.dat", "inside");
    fs::create_directory_symlink(m_outside, m_root / "My documents" / "out");
    fs::create_symlink(m_outside / "secret", m_root / "secret.dat");
    fs::create_symlink(m_outside / "missing", m_root / "dangling.dat");
    fs::create_directory_symlink("..", m_root / "up");
    fs::create_symlink(m_root / "inside.dat", m_root / "alias.dat");

    for (const std::u16string path :
         {u"\\My documents\\out", u"\\My documents\\out\\secret", u"\\My documents\\out\\new.dat",
          u"\\secret.dat", u"\\dangling.dat", u"\\up", u"\\up\\outside\\secret"}) {
        EXPECT_FALSE(DevicePath::IsValid(path));
        CFile file;
        EXPECT_FALSE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        EXPECT_FALSE(Folder::Create(path + u"\\sub"));
    }
    EXPECT_THROW(CFile::Rename(u"\\inside.dat", u"\\My documents\\out\\moved"), CFileException);
    EXPECT_THROW(CFile::Remove(u"\\secret.dat"), CFileException);
    // A rename moves the link itself, inside the root; what it leads to stays where it is.
    CFile::Rename(u"\\secret.dat", u"\\renamed.dat");
    EXPECT_TRUE(fs::is_symlink(m_root / "renamed.dat"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_root / "secret.dat")));
    EXPECT_EQ(ReadHostFile(m_outside / "secret"), "outside");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_outside), fs::directory_iterator()), 1);
    EXPECT_TRUE(Folder::Enumerate(u"\\My documents\\out").empty());

    // A link that stays inside the root is followed.
    CFile alias;
    ASSERT_TRUE(alias.Open(u"\\alias.dat", CFile::modeRead));
    char bytes[6] = {};
    EXPECT_EQ(alias.Read(bytes, sizeof bytes), 6u);
    EXPECT_EQ(std::string(bytes, 6), "inside");
}

TEST_F(DevicePathTest, AFolderResolvedBeforeIsResolvedAnewOnceItChanges) {
    // Each path is resolved once before the change, as a delete's renames resolve theirs.
    const fs::path notes = m_root / "My documents" / "notes";
    fs::create_directories(notes);
    fs::create_directories(m_root / "Other");
    const std::u16string page = u"\\My documents\\notes\\notefile0.dat";
    const std::u16string viaLink = u"\\Link\\notefile0.dat";
    fs::create_directory_symlink(notes, m_root / "Link");
    ASSERT_EQ(DevicePath::ToHost(page), notes / "notefile0.dat");
    ASSERT_EQ(DevicePath::ToHost(viaLink), fs::canonical(notes) / "notefile0.dat");

    // The folder moved away and a link out of the root put in its place: refused.
    fs::rename(notes, m_root / "moved");
    fs::create_directory_symlink(m_outside, notes);
    EXPECT_FALSE(DevicePath::IsValid(page));
    CFile file;
    EXPECT_FALSE(file.Open(page, CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(fs::is_empty(m_outside));
    // A link in the path set to lead elsewhere inside the root: followed to where it leads now.
    fs::remove(m_root / "Link");
    fs::create_directory_symlink(m_root / "Other", m_root / "Link");
    EXPECT_EQ(DevicePath::ToHost(viaLink), fs::canonical(m_root / "Other") / "notefile0.dat");
    // And a new root is a new root.
    const fs::path second = m_outside / "root2";
    fs::create_directories(second / "My documents" / "notes");
    DevicePath::SetRoot(second);
    EXPECT_EQ(DevicePath::ToHost(page),
              fs::canonical(second) / "My documents" / "notes" / "notefile0.dat");
    DevicePath::SetRoot(m_root);
}

class DevicePathEnvironmentTest : public TempDeviceTest {
  protected:
    const SavedEnvironment m_saved{"SKRIVO_ROOT", "XDG_DATA_HOME"};
};

TEST_F(DevicePathEnvironmentTest, InitRootMakesTheRootAndMyDocuments) {
    setenv("SKRIVO_ROOT", (m_base / "device").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_base / "data").c_str(), 1);
    DevicePath::InitRoot();
    EXPECT_EQ(DevicePath::Root(), m_base / "device");
    EXPECT_TRUE(fs::is_directory(m_base / "device" / "My documents"));

    unsetenv("SKRIVO_ROOT");
    DevicePath::InitRoot();
    EXPECT_EQ(DevicePath::Root(), m_base / "data" / "skrivo");
    EXPECT_TRUE(fs::is_directory(m_base / "data" / "skrivo" / "My documents"));

    // What a person left in the root is kept.
    WriteHostFile(m_base / "data" / "skrivo" / "My documents" / "keep", "x");
    DevicePath::InitRoot();
    EXPECT_EQ(ReadHostFile(m_base / "data" / "skrivo" / "My documents" / "keep"), "x");
}

}  // namespace
