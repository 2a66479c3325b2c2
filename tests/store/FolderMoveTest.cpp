// The change of save folder onto another file system, where no rename reaches: every page copied
// and checked, the old files removed only once the new folder is stored, and a failure at any
// write leaving the book whole where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/DevicePath.h"
#include "platform/files/FileFaults.h"
#include "tests/store/SecondDisk.h"
#include "tests/store/StoreFixture.h"

namespace {

// Moves a book between two real file systems and checks both sides of the move. The fixture mounts
// a second disk at the card folder, and the tests call SetFolder on an open book, compare
// snapshots of the old and new folders, then open the book afresh to see which pages a restart
// finds. SetFolder reports the new folder through a callback, and the tests use that call as the
// dividing point: a failure up to and including it must leave the old folder as it was and the new
// one without copies.
constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;
const std::u16string kCard = u"\\card";
const std::u16string kNewFolder = u"\\card\\Skrivo Doc";
constexpr unsigned long long kPageBytes = 14 + kW * kH * 3;
using Byte = unsigned char;

std::vector<COLORREF> Markers(std::initializer_list<int> pages) {
    std::vector<COLORREF> out;
    for (int i : pages) out.push_back(Marker(i));
    return out;
}

class FolderMoveTest : public StoreTest {
  protected:
    // The base fixture runs first because the mount point lies under its root. When no disk can be
    // mounted the test is skipped, and m_mounted stays false so that TearDown does not unmount
    // what was never mounted.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StoreTest::SetUp());
        m_card = m_root / "card";
        std::filesystem::create_directory(m_card);
        std::string why;
        if (!MountSecondDisk(m_card, why)) GTEST_SKIP() << why;
        m_mounted = true;
    }
    void TearDown() override {
        if (m_mounted) UnmountSecondDisk(m_card);
        // Cleared because FreshDeviceWithCard runs TearDown in mid-test and the framework runs it
        // again at the end. If the SetUp between them stops before mounting, a stale true would
        // unmount a disk that is not there.
        m_mounted = false;
        StoreTest::TearDown();
    }
    // Gives each round of a loop an empty device and card. The book of the round before is a local
    // of the loop body, so it is closed by then.
    void FreshDeviceWithCard() {
        TearDown();
        SetUp();
    }
    // The book lives only for this expression, so it is closed again when the markers are
    // returned.
    std::vector<COLORREF> Restart(const std::u16string& folder) {
        return OpenBook(kW, kH, folder).Pages();
    }
    std::filesystem::path m_card;
    bool m_mounted = false;
};

TEST_F(FolderMoveTest, APageSetOnAnotherDiskIsCopiedWholeAndTheOldFilesGo) {
    auto page = Open(3, 1);
    // A page parked by an interrupted move goes along as a page of its own.
    WriteDeviceFile(TempPath(), MarkedPage(7, kW, kH));
    const auto before = Snapshot();
    std::u16string stored;
    page->book->SetFolder(kNewFolder, [&](const std::u16string& folder) { stored = folder; });

    EXPECT_EQ(page->book->GetFolder(), kNewFolder);
    EXPECT_EQ(stored, kNewFolder);
    EXPECT_TRUE(Snapshot().empty());
    const auto moved = Snapshot(kNewFolder);
    // The parked page takes a new name and adds no file, so the number of files stays the same.
    EXPECT_EQ(moved.size(), before.size());
    for (const auto& [name, bytes] : before) {
        // These two are checked below: one changes its name, the other its content.
        if (name == u"notetemp.dat" || name == u"note.info") continue;
        EXPECT_EQ(moved.at(name), bytes) << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(moved.at(u"notefile3.dat"), before.at(u"notetemp.dat"));
    EXPECT_EQ(moved.at(u"note.info"), LongBytes(4));
    EXPECT_TRUE(boxes.empty());
    page.reset();
    EXPECT_EQ(Restart(kNewFolder), Markers({0, 1, 2, 7}));
}

TEST_F(FolderMoveTest, AFullCardAtAnyWriteLeavesTheBookWholeWhereItWas) {
    // The record, then each copy: a failure at its first byte, inside it, and at its last.
    const unsigned long long record = 12;
    // Counted over all writes of the move. 0 stops the record, 12 the first byte of the first
    // copy, 13 its second byte, and record + kPageBytes - 1 its last. The fifth limit falls inside
    // the third page, and the last one lets three pages and three of the index's four bytes
    // through.
    const unsigned long long limits[] = {0,
                                         record,
                                         record + 1,
                                         record + kPageBytes - 1,
                                         record + 2 * kPageBytes + 5,
                                         record + 3 * kPageBytes + 3};
    for (const unsigned long long limit : limits) {
        SCOPED_TRACE(testing::Message() << "the card is full after " << limit << " bytes");
        ASSERT_NO_FATAL_FAILURE(FreshDeviceWithCard());
        auto page = Open(3, 1);
        const auto before = Snapshot();
        bool stored = false;
        FileFaults::FailWritesAfter(limit);
        try {
            page->book->SetFolder(kNewFolder, [&](const std::u16string&) { stored = true; });
            ADD_FAILURE() << "the move went through a full disk";
        } catch (const CFileException& error) {
            EXPECT_EQ(error.m_cause, CFileException::diskFull);
            EXPECT_NE(error.ErrorMessage().find(u"the disk is full"), std::u16string::npos);
        }
        FileFaults::Reset();
        // Holds for the last limit too, where only the index was incomplete: the new folder is
        // stored after the copies are whole.
        EXPECT_FALSE(stored);
        EXPECT_EQ(page->book->GetFolder(), kFolder);
        EXPECT_EQ(Snapshot(), before);
        // Neither copies nor the record are left on the card.
        EXPECT_TRUE(Snapshot(kNewFolder).empty());
        // The book is closed first, so the restart reads what is on the disk with no other book
        // open on the folder.
        page.reset();
        EXPECT_EQ(Restart(kFolder), Markers({0, 1, 2}));
    }
}

TEST_F(FolderMoveTest, CopiesLeftByAnInterruptedMoveFromThisBookMakeWayAndNoOtherBookDoes) {
    struct Case {
        const char* name;
        std::u16string recordNames;  // the folder the record in the new folder names
        bool moves;
    };
    const Case cases[] = {
        {"this book's own copies", kFolder, true},
        {"another book's pages", u"\\elsewhere", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FreshDeviceWithCard());
        auto page = Open(3, 1);
        // As a kill part-way through the copies leaves the card: the record, one page copied.
        ASSERT_TRUE(Folder::Create(kNewFolder));
        Bytes record;
        // The record is the folder's name as two bytes a character, low byte first, with no
        // terminating zero.
        for (const char16_t ch : c.recordNames)
            record.insert(record.end(), {Byte(ch), Byte(ch >> 8)});
        WriteDeviceFile(kNewFolder + u"\\notemove.dat", record);
        // Marker 9 belongs to none of the book's pages. Finding 0 here afterwards proves the
        // leftover was replaced, and finding 9 proves it was left alone.
        WriteDeviceFile(PagePath(0, kNewFolder), MarkedPage(9, kW, kH));
        const auto before = Snapshot();
        if (c.moves) {
            page->book->SetFolder(kNewFolder, [](const std::u16string&) {});
            EXPECT_TRUE(Snapshot().empty());
            page.reset();
            EXPECT_EQ(Restart(kNewFolder), Markers({0, 1, 2}));
        } else {
            EXPECT_THROW(page->book->SetFolder(kNewFolder, [](const std::u16string&) {}),
                         CFileException);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(FileMarker(PagePath(0, kNewFolder)), 9);
        }
    }
}

TEST_F(FolderMoveTest, ASettingsFileThatTakesNothingMovesNothing) {
    auto page = Open(3, 1);
    const auto before = Snapshot();
    // A type of the test's own, so that catching it shows the callback's exception comes out of
    // SetFolder unchanged and not turned into a file error.
    struct NotStored {};
    EXPECT_THROW(
        page->book->SetFolder(kNewFolder, [](const std::u16string&) { throw NotStored{}; }),
        NotStored);
    EXPECT_EQ(page->book->GetFolder(), kFolder);
    EXPECT_EQ(Snapshot(), before);
    // The callback runs when the copies are already on the card, so an empty folder means they
    // were removed again.
    EXPECT_TRUE(Snapshot(kNewFolder).empty());
}

}  // namespace
