// The overview's pictures of a stored book: each the reduction of the page as it would open, the
// current page taken from the canvas with its unsaved ink, pages that cannot be shown given as
// none, every file read once while its picture is kept, and no more pictures kept than room for.
#include <gtest/gtest.h>

#include "canvas/InkReduction.h"
#include "store/COverviewPictures.h"
#include "tests/gdi/GdiTestSupport.h"
#include "tests/store/StoreFixture.h"

namespace {

// A page of 9 x 6 pixels: pictures of 3 x 2.
constexpr int kW = 9;
constexpr int kH = 6;

// A surface of the page's size filled from color(x, y), magenta where it gives the key colour.
Surface PageOf(int width, int height, const std::function<COLORREF(int, int)>& color) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.row(y)[x] = ToPixel(color(x, y));
    return s;
}

COLORREF DiagonalInk(int x, int y) {
    return x == y ? RGB(0, 0, 200) : kKeyColor;
}

// Ink in one spot per page, so that each page's picture differs from every other's.
COLORREF Spot(int page, int x, int y) {
    return x == page % kW && y == page % kH ? Marker(page) : kKeyColor;
}

class OverviewPicturesTest : public StoreTest {
  protected:
    // Pages 0 .. n - 1, page i with ink in its own spot, opened at page `at`.
    std::unique_ptr<OpenBook> OpenSpots(int n, int at) {
        for (int i = 0; i < n; ++i)
            WriteDeviceFile(PagePath(i),
                            MakePageFile(kH, kW, [i](int x, int y) { return Spot(i, x, y); }));
        WriteDeviceFile(IndexPath(), LongBytes(n));
        auto book = std::make_unique<OpenBook>(kW, kH);
        book->canvas = book->book->GoToPage(at);
        return book;
    }
};

TEST_F(OverviewPicturesTest, EachPageIsTheReductionOfItsFileAsItWouldOpen) {
    struct Case {
        const char* name;
        Bytes file;
        Surface shown;  // the page it opens as
    };
    const Case cases[] = {
        {"the page's own size", MakePageFile(kH, kW, DiagonalInk), PageOf(kW, kH, DiagonalInk)},
        // Wider than tall for a page that is too: a file 9 rows by 6 columns is turned a quarter
        // clockwise; its top-left pixel lands at the top right.
        {"the other orientation",
         MakePageFile(kW, kH,
                      [](int x, int y) { return x == 0 && y == 0 ? RGB(9, 9, 9) : kKeyColor; }),
         PageOf(kW, kH,
                [](int x, int y) { return x == kW - 1 && y == 0 ? RGB(9, 9, 9) : kKeyColor; })},
        {"larger, cropped",
         MakePageFile(
             kH + 3, kW + 3,
             [](int x, int y) { return x >= kW || y >= kH ? RGB(5, 5, 5) : DiagonalInk(x, y); }),
         PageOf(kW, kH, DiagonalInk)},
        // The rest of the page holds no ink, not what was read before it.
        {"smaller, at the top left", MakePageFile(2, 2, [](int, int) { return RGB(7, 7, 7); }),
         PageOf(kW, kH, [](int x, int y) { return x < 2 && y < 2 ? RGB(7, 7, 7) : kKeyColor; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        WriteDeviceFile(PagePath(0), MakePageFile(kH, kW, [](int, int) { return RGB(1, 2, 3); }));
        WriteDeviceFile(PagePath(1), c.file);
        WriteDeviceFile(PagePath(2), MakePageFile(kH, kW, [](int, int) { return RGB(4, 5, 6); }));
        WriteDeviceFile(IndexPath(), LongBytes(3));
        OpenBook book(kW, kH);
        COverviewPictures pictures(*book.book);
        ASSERT_NE(pictures.Picture(2), nullptr);  // a full page read into the scratch first
        const Surface* picture = pictures.Picture(1);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(SamePixels(*picture, ReduceInk(c.shown)));
        EXPECT_EQ(pictures.GetReads(), 2);
    }
}

TEST_F(OverviewPicturesTest, TheCurrentPageComesFromTheCanvasWithItsUnsavedInk) {
    const auto book = OpenSpots(3, 1);
    book->canvas->PutPixel(8, 5, RGB(0, 0, 0));
    const Bytes fileBefore = *ReadDeviceFile(PagePath(1));

    COverviewPictures pictures(*book->book);
    const Surface* picture = pictures.Picture(1);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(SamePixels(*picture, ReduceInk(book->Ink())));
    EXPECT_EQ(picture->at(2, 1), ToPixel(RGB(0, 0, 0)));
    EXPECT_EQ(pictures.GetReads(), 0);
    EXPECT_EQ(*ReadDeviceFile(PagePath(1)), fileBefore);
    EXPECT_TRUE(book->canvas->IsModified());
}

TEST_F(OverviewPicturesTest, APageThatCannotBeShownHasNoPictureAndIsReadOnce) {
    const auto book = OpenSpots(6, 0);
    Bytes cut = *ReadDeviceFile(PagePath(1));
    cut.resize(cut.size() - 1);
    WriteDeviceFile(PagePath(1), cut);
    WriteDeviceFile(PagePath(2), MakePageFile(kH, kW, [](int, int) { return RGB(1, 1, 1); },
                                              {'b', '2', '.', '0', '0', 0}));
    WriteDeviceFile(PagePath(3), {'b', '1', '.', '0', '0', 0, 0, 0});
    CFile::Remove(PagePath(4));

    COverviewPictures pictures(*book->book);
    for (int pass = 0; pass < 2; ++pass)
        for (const int page : {1, 2, 3, 4}) EXPECT_EQ(pictures.Picture(page), nullptr) << page;
    EXPECT_EQ(pictures.GetReads(), 4);
    // The next page's picture is its own, not one of a refused page before it.
    const Surface* fifth = pictures.Picture(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(
        SamePixels(*fifth, ReduceInk(PageOf(kW, kH, [](int x, int y) { return Spot(5, x, y); }))));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OverviewPicturesTest, NoPageOutsideTheBookIsRead) {
    const auto book = OpenSpots(2, 0);
    WriteDeviceFile(PagePath(2), MakePageFile(kH, kW, [](int, int) { return RGB(1, 1, 1); }));
    COverviewPictures pictures(*book->book);
    EXPECT_EQ(pictures.Picture(-1), nullptr);
    EXPECT_EQ(pictures.Picture(2), nullptr);
    EXPECT_EQ(pictures.GetReads(), 0);
}

TEST_F(OverviewPicturesTest, KeepsNoMoreThanItsRoomAndLetsTheLeastRecentlyShownGo) {
    const auto book = OpenSpots(10, 9);
    COverviewPictures pictures(*book->book, 3);
    for (int page = 0; page < 9; ++page) {
        const Surface* picture = pictures.Picture(page);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(SamePixels(*picture, ReduceInk(PageOf(kW, kH, [page](int x, int y) {
            return Spot(page, x, y);
        }))));
        EXPECT_LE(pictures.GetKept(), 3);
    }
    EXPECT_EQ(pictures.GetReads(), 9);

    // Kept: 6, 7, 8. Showing 6 again makes 7 the least recently shown, which a new page replaces.
    ASSERT_NE(pictures.Picture(6), nullptr);
    ASSERT_NE(pictures.Picture(0), nullptr);
    EXPECT_EQ(pictures.GetReads(), 10);
    ASSERT_NE(pictures.Picture(6), nullptr);
    ASSERT_NE(pictures.Picture(8), nullptr);
    EXPECT_EQ(pictures.GetReads(), 10);
    ASSERT_NE(pictures.Picture(7), nullptr);
    EXPECT_EQ(pictures.GetReads(), 11);
}

}  // namespace
