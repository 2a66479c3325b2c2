// The autosave: the changed page written from a copy on the book's own thread, nothing written
// while nothing changed, a failure told once and the page kept for the next write, and "Revert to
// Saved" still going back to the page as it was opened once an autosave wrote over its file.
#include <gtest/gtest.h>

#include "tests/store/StoreFixture.h"

namespace {

constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;

class AutosaveTest : public StoreTest {};

TEST_F(AutosaveTest, WritesTheChangedPageOnceAndNothingWhileIdle) {
    auto page = Open(3, 1);
    const auto before = Snapshot();
    // Nothing changed since the page was opened: nothing to write.
    EXPECT_FALSE(page->book->StartAutosave());

    FillInk(page->canvas, Marker(8));
    bool woken = false;
    ASSERT_TRUE(page->book->StartAutosave([&woken] { woken = true; }));
    // The ink goes on changing while the copy is written: the copy is what was there.
    FillInk(page->canvas, Marker(9));
    page->book->FinishAutosave();
    EXPECT_TRUE(woken);
    EXPECT_EQ(FileMarker(PagePath(1)), 8);
    // The count did not change: the index is left as it was.
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), before.at(u"note.info"));
    EXPECT_TRUE(page->canvas->IsModified());

    ASSERT_TRUE(page->book->StartAutosave());
    page->book->FinishAutosave();
    EXPECT_EQ(FileMarker(PagePath(1)), 9);
    EXPECT_FALSE(page->canvas->IsModified());

    // Saved: neither another autosave nor the page turn writes it again.
    const auto saved = Snapshot();
    EXPECT_FALSE(page->book->StartAutosave());
    EXPECT_EQ(page->PageAt(0), Marker(0));
    EXPECT_EQ(Snapshot(), saved);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AutosaveTest, ANewPageIsWrittenWithTheIndexThatCountsIt) {
    auto page = Open(2, 1);
    page->canvas = page->book->NewPage();
    FillInk(page->canvas, Marker(7));
    ASSERT_TRUE(page->book->StartAutosave());
    page->book->FinishAutosave();
    EXPECT_EQ(FileMarker(PagePath(2)), 7);
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(3));
    // A start after a kill here finds the page.
    OpenBook again(kW, kH);
    EXPECT_EQ(again.Pages(), (std::vector<COLORREF>{Marker(0), Marker(1), Marker(7)}));
}

TEST_F(AutosaveTest, AFailureIsToldOnceAndThePageIsWrittenByTheNextSave) {
    auto page = Open(2, 0);
    const auto before = Snapshot();
    for (int attempt = 0; attempt < 2; ++attempt) {
        FillInk(page->canvas, Marker(8 + attempt));
        FileFaults::FailWritesAfter(10);
        ASSERT_TRUE(page->book->StartAutosave());
        page->book->FinishAutosave();
        FileFaults::Reset();
        EXPECT_TRUE(page->canvas->IsModified());
        EXPECT_EQ(Snapshot(), before);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, unsigned(MB_OK | MB_ICONERROR));

    // The page turn writes what the autosave could not.
    EXPECT_EQ(page->PageAt(1), Marker(1));
    EXPECT_EQ(FileMarker(PagePath(0)), 9);

    // Once a save went through, the next failure is told again.
    FillInk(page->canvas, Marker(3));
    ASSERT_TRUE(page->book->StartAutosave());
    page->book->FinishAutosave();
    FillInk(page->canvas, Marker(4));
    FileFaults::FailFlush();
    ASSERT_TRUE(page->book->StartAutosave());
    page->book->FinishAutosave();
    FileFaults::Reset();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(FileMarker(PagePath(1)), 3);
}

TEST_F(AutosaveTest, RevertGoesBackToThePageAsOpenedAndWritesItBack) {
    auto page = Open(2, 1);
    FillInk(page->canvas, Marker(8));
    ASSERT_TRUE(page->book->StartAutosave());
    page->book->FinishAutosave();
    ASSERT_EQ(FileMarker(PagePath(1)), 8);

    // Nothing changed since the autosave, and yet the page goes back to how it was opened.
    page->canvas = page->book->RevertPage();
    EXPECT_EQ(UniformColor(page->Ink()), Marker(1));
    EXPECT_TRUE(page->canvas->IsModified());
    ASSERT_TRUE(page->book->StartAutosave());
    page->book->FinishAutosave();
    EXPECT_EQ(FileMarker(PagePath(1)), 1);

    // Turned to again, the page as it is then is what a revert brings back.
    EXPECT_EQ(page->PageAt(0), Marker(0));
    EXPECT_EQ(page->PageAt(1), Marker(1));
    FillInk(page->canvas, Marker(9));
    page->canvas = page->book->RevertPage();
    EXPECT_EQ(UniformColor(page->Ink()), Marker(1));
    EXPECT_FALSE(page->canvas->IsModified());
}

TEST_F(AutosaveTest, APageWhoseFileCouldNotBeReadIsNotAutosaved) {
    StorePages({0, 1}, kW, kH);
    WriteDeviceFile(PagePath(1), Bytes{'b', '1'});
    OpenBook page(kW, kH);
    page.canvas = page.book->GoToPage(1);
    FillInk(page.canvas, Marker(8));
    EXPECT_FALSE(page.book->StartAutosave());
    EXPECT_EQ(*ReadDeviceFile(PagePath(1)), (Bytes{'b', '1'}));

    // With nobody to ask, the damaged file stays and the ink goes to a new page.
    boxes.clear();
    EXPECT_TRUE(page.book->SaveWithoutAsking());
    EXPECT_EQ(*ReadDeviceFile(PagePath(1)), (Bytes{'b', '1'}));
    EXPECT_EQ(FileMarker(PagePath(2)), 8);
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(3));
    EXPECT_EQ(page.book->GetCurrent(), 2);
}

}  // namespace
