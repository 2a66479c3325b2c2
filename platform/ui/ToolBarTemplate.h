// A tool bar as data: one strip of button pictures side by side, and each button's command.
// Magenta pixels of the strip are left out, so the bar's face shows through them.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

struct ToolBarTemplate {
    Surface pictures{0, 0};  // buttonWidth * commands.size() x buttonHeight
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<UINT> commands;  // left to right
};
