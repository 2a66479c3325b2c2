// The message boxes on the screen, for the test hooks that answer them as the user does.
#pragma once

#include <functional>

#include "platform/ui/MessageBox.h"

namespace ui_detail {

// Runs inside the loop of every box shown from now on, once it is up; an empty one stops that.
using BoxAction = std::function<void(const MessageBoxRequest&)>;
void setEveryBoxAction(BoxAction action);
// Presses a button (IDOK, IDYES, IDNO) of the innermost box shown; false when no box is shown or
// it has no such button.
bool pressShownBox(int button);
// Ends every box shown as its close box would, each once control is back in its loop.
void cancelShownBoxes();

}  // namespace ui_detail
