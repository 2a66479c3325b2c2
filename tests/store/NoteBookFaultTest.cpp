// The note book under failing disks: a write that fails at every byte of a save, a flush that
// fails, a rename that fails at every step of a delete, a move and a change of folder, and a
// removal that fails at the end of a delete. No page may be lost, in the session or after it.
#include <gtest/gtest.h>

#include <functional>

#include "tests/store/StoreFixture.h"

namespace {

constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;
constexpr std::size_t kPageBytes = 14 + kW * kH * 3;
constexpr std::size_t kIndexBytes = 4;

std::vector<COLORREF> Markers(std::initializer_list<int> pages) {
    std::vector<COLORREF> out;
    for (int i : pages) out.push_back(Marker(i));
    return out;
}

class NoteBookFaultTest : public StoreTest {
  protected:
    // The pages a new start on the same folder finds, first to last.
    std::vector<COLORREF> Restart() { return OpenBook(kW, kH).Pages(); }
};

TEST_F(NoteBookFaultTest, WriteFailingAtEveryByteOfASaveKeepsTheOldPage) {
    auto page = Open(2, 1);
    FillInk(page->canvas, Marker(8));
    const auto before = Snapshot();
    std::size_t n = 0;
    for (;; ++n) {
        FileFaults::FailWritesAfter(n);
        try {
            page->book->FirstPage();
            break;
        } catch (const CFileException& error) {
            EXPECT_EQ(error.m_cause, CFileException::diskFull) << n;
        }
        FileFaults::Reset();
        EXPECT_EQ(page->book->GetCurrent(), 1) << n;
        if (n < kPageBytes) {
            EXPECT_EQ(Snapshot(), before) << n;
            EXPECT_TRUE(page->canvas->IsModified()) << n;
        } else {
            // The page is saved; the index (the same count) failed and stays as it was.
            EXPECT_EQ(*ReadDeviceFile(PagePath(1)), MarkedPage(8, kW, kH)) << n;
            EXPECT_EQ(*ReadDeviceFile(IndexPath()), before.at(u"note.info")) << n;
            EXPECT_EQ(Snapshot().size(), before.size()) << n;
            FillInk(page->canvas, Marker(8));
        }
    }
    FileFaults::Reset();
    EXPECT_EQ(n, kPageBytes + kIndexBytes);
    EXPECT_EQ(page->book->GetCurrent(), 0);
    EXPECT_EQ(Restart(), Markers({0, 8}));
}

TEST_F(NoteBookFaultTest, WriteFailingAtEveryByteOfANewPageNeverHidesIt) {
    auto page = Open(2, 1);
    page->canvas = page->book->NewPage();
    FillInk(page->canvas, Marker(8));
    const auto before = Snapshot();
    std::size_t n = 0;
    for (;; ++n) {
        FileFaults::FailWritesAfter(n);
        try {
            page->book->FirstPage();
            break;
        } catch (const CFileException&) {
        }
        FileFaults::Reset();
        EXPECT_EQ(page->book->GetCurrent(), 2) << n;
        EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(2)) << n;
        if (n < kPageBytes) {
            EXPECT_EQ(Snapshot(), before) << n;
            EXPECT_TRUE(page->canvas->IsModified()) << n;
            EXPECT_EQ(Restart(), Markers({0, 1})) << n;
        } else {
            // Saved, but the index still counts two: the next start finds the third page anyway.
            EXPECT_FALSE(page->canvas->IsModified()) << n;
            EXPECT_EQ(Restart(), Markers({0, 1, 8})) << n;
            FillInk(page->canvas, Marker(8));
        }
    }
    FileFaults::Reset();
    EXPECT_EQ(n, kPageBytes + kIndexBytes);
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(3));
}

TEST_F(NoteBookFaultTest, FlushFailingKeepsTheOldPage) {
    auto page = Open(2, 1);
    FillInk(page->canvas, Marker(8));
    const auto before = Snapshot();
    FileFaults::FailFlush();
    EXPECT_THROW(page->book->FirstPage(), CFileException);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(page->canvas->IsModified());
    EXPECT_EQ(page->book->GetCurrent(), 1);
}

struct RenameCase {
    const char* name;
    int count, current;
    std::function<void(CNoteBook&)> run;
    int renames;  // page renames plus the index's own, when there is one
    std::vector<COLORREF> after;
};

TEST_F(NoteBookFaultTest, RenameFailingAtEveryStepOfADeleteOrAMoveLosesNothing) {
    const RenameCase cases[] = {
        {"delete 1 of 4", 4, 1, [](CNoteBook& b) { b.DeletePage(); }, 4, Markers({0, 2, 3})},
        {"delete 3 of 4", 4, 3, [](CNoteBook& b) { b.DeletePage(); }, 2, Markers({0, 1, 2})},
        {"move 1 to 3 of 5", 5, 1, [](CNoteBook& b) { b.MovePage(3); }, 4,
         Markers({0, 2, 3, 1, 4})},
        {"move 3 to 0 of 5", 5, 3, [](CNoteBook& b) { b.MovePage(0); }, 5,
         Markers({3, 0, 1, 2, 4})},
    };
    std::vector<COLORREF> all;
    for (const RenameCase& c : cases) {
        all.clear();
        for (int i = 0; i < c.count; ++i) all.push_back(Marker(i));
        for (int k = 1;; ++k) {
            SCOPED_TRACE(testing::Message() << c.name << ", rename " << k << " fails");
            ASSERT_NO_FATAL_FAILURE(FreshDevice());
            auto page = Open(c.count, c.current);
            const auto before = Snapshot();
            FileFaults::Reset();
            FileFaults::FailRename(k);
            try {
                c.run(*page->book);
            } catch (const CFileException&) {
                FileFaults::Reset();
                // Undone: the folder, the book and the canvas are as they were.
                EXPECT_EQ(Snapshot(), before);
                EXPECT_EQ(page->book->GetCount(), c.count);
                EXPECT_EQ(page->book->GetCurrent(), c.current);
                EXPECT_EQ(UniformColor(page->Ink()), Marker(c.current));
                EXPECT_EQ(Restart(), all);
                EXPECT_EQ(page->Pages(), all);
                continue;
            }
            FileFaults::Reset();
            EXPECT_EQ(k, c.renames + 1);
            EXPECT_EQ(Restart(), c.after);
            break;
        }
    }
}

TEST_F(NoteBookFaultTest, RemoveFailingAtTheEndOfADeleteKeepsThePage) {
    auto page = Open(4, 1);
    FileFaults::FailRemove(1);
    EXPECT_THROW(page->book->DeletePage(), CFileException);
    FileFaults::Reset();
    // The delete is done, and the page that now has index 1 is the one shown.
    EXPECT_EQ(page->book->GetCount(), 3);
    EXPECT_EQ(page->book->GetCurrent(), 1);
    EXPECT_EQ(UniformColor(page->Ink()), Marker(2));
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(3));
    // The parked file stays, and becomes the last page before the next move.
    EXPECT_EQ(*ReadDeviceFile(TempPath()), MarkedPage(1, kW, kH));
    page->book->MovePage(0);
    EXPECT_EQ(page->book->GetCount(), 4);
    EXPECT_EQ(Restart(), Markers({2, 0, 3, 1}));
}

TEST_F(NoteBookFaultTest, RenameFailingInAChangeOfFolderMovesEverythingBack) {
    auto page = Open(3, 0);
    ASSERT_TRUE(Folder::Create(u"\\other"));
    const auto before = Snapshot();
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        FileFaults::Reset();
        FileFaults::FailRename(k);
        std::vector<std::u16string> stored;
        try {
            page->book->SetFolder(u"\\other",
                                  [&](const std::u16string& folder) { stored.push_back(folder); });
        } catch (const CFileException&) {
            EXPECT_EQ(Snapshot(), before);
            EXPECT_TRUE(Snapshot(u"\\other").empty());
            EXPECT_EQ(page->book->GetFolder(), kFolder);
            // The first rename is the record's: nothing was stored yet. After it, the new folder
            // was stored and then the old one again.
            const std::vector<std::u16string> expected =
                k == 1 ? std::vector<std::u16string>{}
                       : std::vector<std::u16string>{u"\\other", kFolder};
            EXPECT_EQ(stored, expected);
            continue;
        }
        EXPECT_EQ(k, 6);  // the move record's own, three pages and the index
        EXPECT_EQ(stored, std::vector<std::u16string>{u"\\other"});
        break;
    }
    FileFaults::Reset();
    EXPECT_EQ(Snapshot(u"\\other"), before);
    EXPECT_EQ(page->book->GetFolder(), u"\\other");
}

TEST_F(NoteBookFaultTest, ChangeOfFolderThatCannotBeMadeOrHoldsAnotherBookMovesNothing) {
    const struct {
        const char* name;
        std::u16string folder;
        std::function<void()> prepare;
    } cases[] = {
        {"a file at the folder's name", u"\\taken",
         [] { WriteDeviceFile(u"\\taken", LongBytes(7)); }},
        {"missing parent", u"\\missing\\Skrivo Doc", [] {}},
        {"another book's page", u"\\other",
         [] {
             ASSERT_TRUE(Folder::Create(u"\\other"));
             WriteDeviceFile(PagePath(5, u"\\other"), MarkedPage(9, kW, kH));
         }},
        {"another book's index", u"\\other",
         [] {
             ASSERT_TRUE(Folder::Create(u"\\other"));
             WriteDeviceFile(IndexPath(u"\\other"), LongBytes(1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto page = Open(3, 1);
        c.prepare();
        const auto before = Snapshot();
        const auto otherBefore = Snapshot(u"\\other");
        bool stored = false;
        EXPECT_THROW(page->book->SetFolder(c.folder, [&](const std::u16string&) { stored = true; }),
                     CFileException);
        EXPECT_FALSE(stored);
        EXPECT_EQ(page->book->GetFolder(), kFolder);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Snapshot(u"\\other"), otherBefore);
        EXPECT_EQ(Restart(), Markers({0, 1, 2}));
    }
}

}  // namespace
