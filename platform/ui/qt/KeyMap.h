// The one table between the host's keys and the virtual keys the program handles, read both ways:
// by the host widget for what the user types and by the test hooks for what a test types, so the
// two can never disagree. Also the modifier state the program asks GetKeyState for.
#pragma once

#include <Qt>

#include "platform/ui/UiTypes.h"

namespace ui_detail {

// The virtual key of a host key, or 0 for a key the layer does not convey.
UINT virtualKeyOf(int hostKey);
// A host key that arrives as vk, or 0 for a virtual key no host key makes.
int hostKeyOf(UINT vk);

// MK_CONTROL and MK_SHIFT of the host's modifiers, and the host's modifiers of those flags.
UINT modifierFlagsOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers hostModifiersOf(UINT flags);

// The modifiers held with the input being dispatched now (MK_CONTROL, MK_SHIFT); the host sets
// them from each key, wheel and button event before the window sees it.
void setHeldModifiers(UINT flags);
UINT heldModifiers();

}  // namespace ui_detail
