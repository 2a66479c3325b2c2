// The zoom of the device screen on the desktop: one device pixel is a square of zoom x zoom host
// pixels.
#pragma once

namespace ui_detail {

// For a window made now: a test's override, else SKRIVO_ZOOM (a whole number from 1), else the
// largest zoom at which the 320-pixel screen fits in two thirds of the desktop's available
// height, at least 1.
int zoomForNewWindow();
void setZoomOverride(int zoom);  // 0: none

}  // namespace ui_detail
