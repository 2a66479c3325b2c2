// Keyed sketches: outside the shapes lies the exact key colour, inside the exact colour, and an
// edge blends into the backdrop only, with the share of cover deciding what shows.
#include "res/KeyedSketch.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBackdrop = RGB(200, 200, 200);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A blue box whose right edge ends a quarter of the way into column 4.
Surface QuarterEdge(double minCover) {
    KeyedSketch s(6, 3, kBackdrop);
    s.Rect(1, 0, 4.25, 3, kBlue);
    return s.Finish(minCover);
}

}  // namespace

TEST(KeyedSketch, CoverDecidesWhatShowsAndEdgesBlendIntoTheBackdrop) {
    for (const double minCover : {0.5, 0.2}) {
        SCOPED_TRACE(minCover);
        const Surface s = QuarterEdge(minCover);
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(s.at(0, y), kKeyPixel);
            EXPECT_EQ(s.at(1, y), ToPixel(kBlue));
            EXPECT_EQ(s.at(3, y), ToPixel(kBlue));
            EXPECT_EQ(s.at(5, y), kKeyPixel);
        }
        // A quarter covered: shown at a fifth, keyed at a half; when shown, a quarter blue over
        // the backdrop, with no trace of the key colour.
        if (minCover < 0.25)
            EXPECT_EQ(s.at(4, 1), ToPixel(RGB(150, 150, 214)));
        else
            EXPECT_EQ(s.at(4, 1), kKeyPixel);
    }
}

TEST(KeyedSketch, DetailStaysInsideTheSilhouette) {
    KeyedSketch s(4, 4, kBackdrop);
    s.Rect(0, 0, 2, 4, kBlue);
    s.Detail().Rect(0, 0, 4, 4, RGB(255, 0, 0));
    const Surface picture = s.Finish(0.5);
    EXPECT_EQ(picture.at(1, 1), ToPixel(RGB(255, 0, 0)));
    EXPECT_EQ(picture.at(2, 1), kKeyPixel);
}
