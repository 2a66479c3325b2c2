// The Tools dialog's pictures: their sizes, a key colour that stays exact with no edge blended
// into it, the exact ink and note colours, and size rows that show what each pen draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas/CInkPens.h"
#include "canvas/CPaper.h"
#include "res/Bitmaps.h"
#include "res/ToolsArt.h"
#include "res/ToolsResources.h"
#include "res/resource.h"

namespace {

struct Picture {
    unsigned id;
    int width;
    int height;
};

const std::vector<Picture>& AllPictures() {
    static const std::vector<Picture> all = [] {
        std::vector<Picture> p;
        for (unsigned id : kToolsFrameIds) p.push_back({id, 196, 154});
        for (unsigned id : kToolsSizeIds) p.push_back({id, 116, 25});
        for (unsigned id : kToolsInkIds) p.push_back({id, 32, 32});
        for (unsigned id : kToolsNoteIds) p.push_back({id, 42, 42});
        return p;
    }();
    return all;
}

int Count(const Surface& s, Pixel p) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.at(x, y) == p ? 1 : 0;
    return n;
}

// Red and blue both well above green: a colour on its way to magenta.
bool LeansToMagenta(Pixel p) {
    const COLORREF c = ToColorRef(p);
    return GetRValue(c) > GetGValue(c) + 40 && GetBValue(c) > GetGValue(c) + 40;
}

}  // namespace

TEST(ToolsPictures, EachHasItsSizeAndAnExactKeyWithNothingBlendedIntoIt) {
    ASSERT_EQ(AllPictures().size(), 21u);
    for (const Picture& p : AllPictures()) {
        SCOPED_TRACE(p.id);
        const std::unique_ptr<Surface> s = LoadResBitmap(p.id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width(), p.width);
        EXPECT_EQ(s->height(), p.height);
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x)
                if (s->at(x, y) != kKeyPixel) {
                    ASSERT_FALSE(LeansToMagenta(s->at(x, y))) << x << "," << y;
                }
    }
}

TEST(ToolsPictures, FramesLeaveTheirOutsideAndSizeRowsNothingToTheKey) {
    for (unsigned id : kToolsFrameIds) {
        const std::unique_ptr<Surface> frame = LoadResBitmap(id);
        for (const CPoint corner : {CPoint{0, 0}, CPoint{195, 0}, CPoint{0, 153}, CPoint{195, 153}})
            EXPECT_EQ(frame->at(corner.x, corner.y), kKeyPixel) << id;
        // Inside each tab box, where the dialog draws the current choice, the box is opaque.
        for (const CPoint inside : {CPoint{24, 28}, CPoint{24, 76}, CPoint{24, 125}})
            EXPECT_NE(frame->at(inside.x, inside.y), kKeyPixel) << id;
    }
    // Only the summary has type right of the boxes; the open pages have their panel there.
    EXPECT_EQ(LoadResBitmap(IDB_FRAME_SUMMARY)->at(150, 140), kKeyPixel);
    EXPECT_NE(LoadResBitmap(IDB_FRAME_SIZE)->at(150, 140), kKeyPixel);
    for (unsigned id : kToolsSizeIds) EXPECT_EQ(Count(*LoadResBitmap(id), kKeyPixel), 0) << id;
}

TEST(ToolsPictures, JarsHoldTheirInkAndSwatchesTheirNoteColourWithAKeyedMargin) {
    for (int ink = 1; ink <= 9; ++ink) {
        SCOPED_TRACE(ink);
        const Surface jar = art::InkJar(ink);
        EXPECT_GT(Count(jar, ToPixel(CInkPens::InkColor(ink))), 150);
        EXPECT_EQ(jar.at(0, 0), kKeyPixel);
        EXPECT_EQ(jar.at(31, 31), kKeyPixel);
    }
    for (int note = 1; note <= 4; ++note) {
        SCOPED_TRACE(note);
        const Surface swatch = art::NoteSwatch(note);
        EXPECT_GT(Count(swatch, ToPixel(CPaper::NoteColor(note))), 900);
        // The margin lets a selection mark under the swatch show all round.
        for (int i = 0; i < 42; ++i)
            for (const CPoint p : {CPoint{i, 0}, CPoint{i, 2}, CPoint{0, i}, CPoint{41, i},
                                   CPoint{i, 41}, CPoint{39, i}})
                ASSERT_EQ(swatch.at(p.x, p.y), kKeyPixel) << p.x << "," << p.y;
    }
}

// The row's dot is the pen's own: one pixel, a 2 x 2 block, the 3 and 5 pixel discs; the wave's
// thickness grows with the width.
TEST(ToolsPictures, SizeRowsShowEachPensDotAndAStrokeOfItsWidth) {
    const Pixel black = ToPixel(RGB(0, 0, 0));
    int previousInk = 0;
    const int widths[] = {1, 2, 3, 5};
    const int dotPixels[] = {1, 4, 5, 21};
    for (int size = 1; size <= 4; ++size) {
        SCOPED_TRACE(size);
        const Surface row = art::SizeRow(size);
        int dot = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 1; x < 16; ++x) dot += row.at(x, y) == black ? 1 : 0;
        EXPECT_EQ(dot, dotPixels[size - 1]) << "width " << widths[size - 1];
        int ink = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 33; x < 115; ++x) ink += row.at(x, y) == black ? 1 : 0;
        EXPECT_GT(ink, previousInk);
        previousInk = ink;
    }
}
