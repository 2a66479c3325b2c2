// What the device screen shows before any window covers it: the desktop under the screen where
// the host lets us grab it, else the program's desktop picture.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/gdi/Surface.h"

namespace ui_detail {

void setDesktopPicture(const Surface& picture);
// The device screen's pixels (size, device pixels) for hostArea, where the screen will lie on the
// desktop in global host pixels; white where there is neither a grab nor a picture.
Surface desktopUnder(const QRect& hostArea, QSize size);

}  // namespace ui_detail
