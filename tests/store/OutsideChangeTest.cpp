// Files changed by another program while the book is open (a sync tool writes a new file and
// renames it over, or a program writes one in place): the book never writes over them, and the
// ink of both sides stays, the book's as a new page at the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/DevicePath.h"
#include "tests/store/StoreFixture.h"

namespace {

constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;

enum class How { renamedOver, writtenInPlace };

// As another program changes a file. Written in place, the page is of another device's size:
// a rewrite with the same size, inode and change time would be no change anybody could see.
void ChangeFromOutside(const std::u16string& path, const Bytes& bytes, How how) {
    if (how == How::writtenInPlace) {
        WriteDeviceFile(path, bytes);
        return;
    }
    WriteDeviceFile(path + u".sync", bytes);
    std::filesystem::rename(DevicePath::ToHostOrThrow(path + u".sync"),
                            DevicePath::ToHostOrThrow(path));
}

Bytes OutsidePage(int marker, How how) {
    return how == How::writtenInPlace ? MarkedPage(marker, kW + 2, kH) : MarkedPage(marker, kW, kH);
}

class OutsideChangeTest : public StoreTest, public testing::WithParamInterface<How> {};

TEST_P(OutsideChangeTest, APageChangedOutsideStaysAndTheBooksVersionBecomesTheLastPage) {
    for (const bool autosave : {false, true}) {
        SCOPED_TRACE(autosave ? "autosave" : "page turn");
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        auto page = Open(3, 1);
        FillInk(page->canvas, Marker(8));
        const Bytes outside = OutsidePage(5, GetParam());
        ChangeFromOutside(PagePath(1), outside, GetParam());

        if (autosave) {
            ASSERT_TRUE(page->book->StartAutosave());
            page->book->FinishAutosave();
            EXPECT_EQ(page->book->GetCurrent(), 3);
        } else {
            EXPECT_EQ(page->PageAt(0), Marker(0));
        }
        EXPECT_EQ(*ReadDeviceFile(PagePath(1)), outside);
        EXPECT_EQ(FileMarker(PagePath(3)), 8);
        EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(4));
        EXPECT_EQ(page->book->GetCount(), 4);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(u"kept as note 4"), std::u16string::npos);
    }
}

TEST_P(OutsideChangeTest, PagesAddedOutsideAreCountedOnceAndNeverWrittenOver) {
    auto page = Open(2, 1);
    page->canvas = page->book->NewPage();  // page 3, not yet on disk
    FillInk(page->canvas, Marker(8));
    // Another device added two pages, the first where this book's new page would go.
    WriteDeviceFile(PagePath(2), MarkedPage(5, kW, kH));
    WriteDeviceFile(PagePath(3), MarkedPage(6, kW, kH));
    ChangeFromOutside(IndexPath(), LongBytes(4), GetParam());

    EXPECT_EQ(page->PageAt(0), Marker(0));
    EXPECT_EQ(page->book->GetCount(), 5);
    EXPECT_EQ(FileMarker(PagePath(2)), 5);
    EXPECT_EQ(FileMarker(PagePath(3)), 6);
    EXPECT_EQ(FileMarker(PagePath(4)), 8);
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(5));
    EXPECT_EQ(boxes.size(), 1u);

    OpenBook again(kW, kH);
    EXPECT_EQ(again.Pages(),
              (std::vector<COLORREF>{Marker(0), Marker(1), Marker(5), Marker(6), Marker(8)}));
}

INSTANTIATE_TEST_SUITE_P(Ways, OutsideChangeTest,
                         testing::Values(How::renamedOver, How::writtenInPlace),
                         [](const testing::TestParamInfo<How>& info) {
                             return info.param == How::renamedOver ? "RenamedOver"
                                                                   : "WrittenInPlace";
                         });

class OwnChangeTest : public StoreTest {};

TEST_F(OwnChangeTest, TheBooksOwnWritesAndMovesAreNoChangeFromOutside) {
    auto page = Open(3, 1);
    FillInk(page->canvas, Marker(8));
    ASSERT_TRUE(page->book->StartAutosave());
    page->book->FinishAutosave();
    FillInk(page->canvas, Marker(9));
    EXPECT_EQ(page->PageAt(2), Marker(2));
    page->canvas = page->book->MovePage(0);
    FillInk(page->canvas, Marker(7));
    ASSERT_TRUE(Folder::Create(u"\\other"));
    page->book->SetFolder(u"\\other");
    EXPECT_EQ(page->PageAt(1), Marker(0));
    EXPECT_EQ(FileMarker(PagePath(0, u"\\other")), 7);
    EXPECT_EQ(FileMarker(PagePath(1, u"\\other")), 0);
    EXPECT_EQ(FileMarker(PagePath(2, u"\\other")), 9);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
