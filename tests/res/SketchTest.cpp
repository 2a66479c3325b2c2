// Supersampled drawing: a pixel comes out as the mean of its samples, placed at fractional edges.
#include <gtest/gtest.h>

#include "res/Sketch.h"

namespace {

TEST(Sketch, PixelIsTheMeanOfItsSamples) {
    Sketch s(3, 1, RGB(255, 255, 255));
    // Covers all of pixel 0 and the left half of pixel 1.
    s.Rect(0, 0, 1.5, 1, RGB(0, 0, 0));
    const Surface out = s.Finish();
    ASSERT_EQ(out.width(), 3);
    ASSERT_EQ(out.height(), 1);
    EXPECT_EQ(out.at(0, 0), ToPixel(RGB(0, 0, 0)));
    EXPECT_EQ(out.at(1, 0), ToPixel(RGB(128, 128, 128)));
    EXPECT_EQ(out.at(2, 0), ToPixel(RGB(255, 255, 255)));
}

TEST(Sketch, TriangleFillsInsideItsEdges) {
    Sketch s(2, 2, RGB(255, 255, 255));
    s.Triangle({0, 0}, {2, 0}, {0, 2}, RGB(0, 0, 0));
    const Surface out = s.Finish();
    EXPECT_EQ(out.at(0, 0), ToPixel(RGB(0, 0, 0)));
    EXPECT_EQ(out.at(1, 1), ToPixel(RGB(255, 255, 255)));
    // The diagonal cuts the other two alike, into an edge between the colours.
    EXPECT_EQ(out.at(1, 0), out.at(0, 1));
    EXPECT_NE(out.at(1, 0), ToPixel(RGB(0, 0, 0)));
    EXPECT_NE(out.at(1, 0), ToPixel(RGB(255, 255, 255)));
}

}  // namespace
