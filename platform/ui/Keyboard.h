// The keyboard as the program asks about it: whether Ctrl or Shift is held with the key or wheel
// notch it is handling, so that Ctrl+Z and Ctrl+Shift+Z can be told apart.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// Negative (the high bit set) while the key is held with the input being handled. The layer knows
// VK_CONTROL and VK_SHIFT; for any other key the answer is 0, not held.
std::int16_t GetKeyState(int nVirtKey);
