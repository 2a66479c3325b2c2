// A wake-up that any thread may call: it has a message sent to a window on the user-interface
// thread, in the window's own loop, and does nothing once the window is gone.
#pragma once

#include <functional>

#include "platform/ui/UiTypes.h"

class CWnd;

// Made on the user-interface thread, for a window that has its host window.
std::function<void()> MakeWakeUp(CWnd& wnd, UINT message);
