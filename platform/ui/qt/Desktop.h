// What an application window's screen holds before it is first drawn: the desktop under its
// application area where the host lets us grab it, else the program's desktop picture.
#pragma once

#include <QRect>

#include "platform/gdi/Surface.h"

namespace ui_detail {

void setDesktopPicture(const Surface& picture);
// screen: the application area's pixels; hostArea: where that area will lie on the desktop, in
// global host pixels; areaTop: the area's first row on the device screen.
void fillWithDesktop(Surface& screen, const QRect& hostArea, int areaTop);

}  // namespace ui_detail
