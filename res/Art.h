// The makers of the built-in pictures, one per file; Bitmaps.cpp hands them out by number.
#pragma once

#include "platform/gdi/Surface.h"

namespace art {

// Tool bar 130: six 14 x 15 buttons side by side, 16 colours, magenta where the bar shows.
constexpr int kToolButtonWidth = 14;
constexpr int kToolButtonHeight = 15;
constexpr int kToolButtonCount = 6;
Surface ToolBarStrip();

// Icon 128 at 32 x 32 and 16 x 16, 16 colours, magenta where it is transparent.
Surface MainIconLarge();
Surface MainIconSmall();

// The shell's small icons, 16 x 16, 16 colours, magenta where transparent: the device root "\"
// and a folder.
Surface RootSmallIcon();
Surface FolderSmallIcon();

// Bitmap 188: the About box's 240 x 270 picture. Needs the host's font engine (a running
// QGuiApplication) for its type; without one the picture comes out without text.
constexpr int kAboutWidth = 240;
constexpr int kAboutHeight = 270;
Surface AboutPicture();

// The whole device screen, 240 x 320, showing a start page: the stand-in for the desktop where
// the host cannot show what lies under the window. Needs the host's font engine as above.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
Surface DesktopPicture();

}  // namespace art
