// The zoom: the largest that fits two thirds of the desktop's height, and on a screen with a
// device pixel ratio above 1 one that makes every device pixel a square of whole display pixels.
#include <gtest/gtest.h>

#include "platform/ui/qt/Zoom.h"

namespace {

struct DesktopCase {
    int availableHeight;  // in the desktop's own (scaled) pixels
    double ratio;
    int zoom;
};

TEST(ZoomTest, TheDefaultFitsTheDesktopAndIsCrispAtItsPixelRatio) {
    const DesktopCase cases[] = {
        {1200, 1.0, 2},  // two thirds, 800 rows, hold the 320-row screen twice
        {1440, 1.0, 3},
        {600, 1.0, 1},  // too low for any zoom: still 1
        {600, 2.0, 1},  // a 1200-row display at 200 %: the same size, in crisp 2 x 2 squares
        {1080, 2.0, 2},
        {720, 1.5, 2},   // 1.5 is crisp at even zooms only; 2 still fits the whole height
        {1600, 1.5, 2},  // 3 would fit but is not crisp: the even zoom below it
        {2000, 1.5, 4},
        {1440, 1.25, 4},  // 1.25 is crisp at multiples of 4
        {768, 1.25, 2},   // no crisp zoom fits at all: the largest that fits
        {100000, 1.0, 16},
    };
    for (const DesktopCase& c : cases)
        EXPECT_EQ(ui_detail::defaultZoom(c.availableHeight, c.ratio), c.zoom)
            << c.availableHeight << " at " << c.ratio;
}

TEST(ZoomTest, AnAskedZoomIsRoundedUpToACrispOne) {
    const struct {
        int asked;
        double ratio;
        int zoom;
    } cases[] = {
        {1, 1.0, 1},   {3, 2.0, 3},    {1, 1.5, 2},   {3, 1.5, 4}, {1, 1.25, 4},
        {16, 1.5, 16}, {15, 1.25, 16}, {11, 1.1, 11},  // the crisp one (20) is past the largest
                                                       // zoom: as asked
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui_detail::crispZoom(c.asked, c.ratio), c.zoom) << c.asked << " at " << c.ratio;
}

}  // namespace
