// For the whole-program tests, which see the program from outside: where SKRIVO_WINDOW_LIST names
// a file, the windows shown on the device screen are written there whenever the stack changes,
// one line each, bottom first: "left top right bottom title", in device pixels of the screen.
// The file is replaced whole, so that a reader never sees half a list.
#pragma once

namespace ui_detail {

class ScreenWindow;

void writeWindowList(const ScreenWindow& screen);

}  // namespace ui_detail
