// The built-in pictures by resource number: tool bar 130, About picture 188, icon 128, and the
// desktop stand-in. Pictures with type need the host's font engine (a running QGuiApplication).
#pragma once

#include <memory>

#include "platform/gdi/Surface.h"

// IDB_TOOLBAR (84 x 15, 16 colours, magenta where the bar shows), IDB_ABOUT (240 x 270) or one
// of the Tools dialog's pictures; null for any other number.
std::unique_ptr<Surface> LoadResBitmap(unsigned id);
// The sizes the program's icon comes in: the device's two, and those that desktops show in task
// bars, switchers and launchers.
inline constexpr int kMainIconSizes[] = {16, 32, 48, 64, 128, 256};
// Icon IDR_MAINFRAME at one of kMainIconSizes (16 colours, magenta where transparent); null
// otherwise. 16 and 32 are the device's own pictures; every other size is the larger of them
// that fits it a whole number of times, each pixel made a square, so that nothing is blurred.
std::unique_ptr<Surface> LoadResIcon(unsigned id, int size);
// The whole device screen (240 x 320) showing a start page, for when the desktop under the
// window cannot be had.
std::unique_ptr<Surface> LoadDesktopPicture();
