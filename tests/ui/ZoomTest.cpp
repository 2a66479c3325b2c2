// The zoom: the largest that fits two thirds of the desktop's height, and on a screen with a
// device pixel ratio above 1 one that makes every device pixel a square of whole display pixels;
// the steps the user takes while the program runs stay crisp and within what fits the desktop.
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

TEST(ZoomTest, StepsGoFromCrispZoomToCrispZoomWithinWhatFits) {
    using ui_detail::ZoomStep;
    const struct {
        int current;
        ZoomStep step;
        QSize available;
        double ratio;
        int zoom;
    } cases[] = {
        {2, ZoomStep::Larger, {1920, 1200}, 1.0, 3},
        {3, ZoomStep::Larger, {1920, 1200}, 1.0, 3},  // 4 x 320 rows is past 1200
        {3, ZoomStep::Smaller, {1920, 1200}, 1.0, 2},
        {1, ZoomStep::Smaller, {1920, 1200}, 1.0, 1},
        {3, ZoomStep::Default, {1920, 1200}, 1.0, 2},  // two thirds of the height
        {2, ZoomStep::Larger, {700, 2000}, 1.0, 2},    // the width holds 240 twice only
        {2, ZoomStep::Larger, {3000, 2000}, 2.0, 3},   // every zoom is crisp at 2
        {2, ZoomStep::Larger, {3000, 2000}, 1.5, 4},   // only even ones at 1.5
        {4, ZoomStep::Smaller, {3000, 2000}, 1.5, 2},
        {2, ZoomStep::Smaller, {3000, 2000}, 1.5, 2},
        {3, ZoomStep::Smaller, {3000, 2000}, 1.5, 2},  // an odd zoom made crisp first
        {8, ZoomStep::Larger, {1920, 1200}, 1.0, 3},   // from a zoom that no longer fits
        {2, ZoomStep::Larger, {960, 768}, 1.25, 2},    // no crisp zoom fits: the largest that does
        {16, ZoomStep::Larger, {100000, 100000}, 1.0, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui_detail::steppedZoom(c.current, c.step, c.available, c.ratio), c.zoom)
            << c.current << " step " << int(c.step) << " on " << c.available.width() << "x"
            << c.available.height() << " at " << c.ratio;
}

}  // namespace
