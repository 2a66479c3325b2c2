// The zoom of the device screen on the desktop: one device pixel is a square of zoom x zoom host
// pixels (the desktop's own, scaled, pixels), and so of zoom x ratio whole pixels of the display
// on a screen with a device pixel ratio above 1.
#pragma once

#include <QSize>

namespace ui_detail {

// For a window made now: a test's override, else the zoom the user chose in this run, else
// SKRIVO_ZOOM (a whole number from 1), else the zoom kept in the desktop settings (no larger than
// fits), else the desktop's (defaultZoom); each made crisp at the primary screen's pixel ratio.
int zoomForNewWindow();
void setZoomOverride(int zoom);  // 0: none; forgets a zoom chosen in this run
// The zoom the user chose while the program runs, for the windows made from now on.
void setChosenZoom(int zoom);

enum class ZoomStep { Larger, Smaller, Default };
// The largest crisp zoom at which the whole device screen fits in the available area (host
// pixels); where none does, the largest zoom that fits, or 1.
int largestZoom(QSize available, double ratio);
// One step from current: the next crisp zoom up or down, from the smallest crisp zoom to
// largestZoom; Default is defaultZoom.
int steppedZoom(int current, ZoomStep step, QSize available, double ratio);

// The largest zoom at which the 320-pixel screen fits in two thirds of the desktop's available
// height (in host pixels), made crisp at the ratio, at least 1. Where no crisp zoom fits the whole
// height, the largest zoom that fits, or 1.
int defaultZoom(int availableHeight, double ratio);
// The smallest multiple of the crisp step that is at least zoom: the step is the smallest zoom at
// which one device pixel covers whole display pixels (1 for whole ratios, 2 for 1.5, 4 for 1.25),
// and 1 where no zoom up to the largest is whole.
int crispZoom(int zoom, double ratio);
// Display pixels per device pixel for the window's zoom and ratio: whole when the zoom is crisp.
int displayScale(int zoom, double ratio);

}  // namespace ui_detail
