// The boundary where the host calls into the program (a dispatched message, a dialog's set-up and
// tear-down, a posted task). Qt's loop does not support exceptions passing through it, so every
// failure ends at the boundary: the command it happened in ends with a message box, and the
// program, its windows and its pages go on.
#pragma once

#include <exception>

namespace ui_detail {

// Tells the user that a command ended with this failure: a file error in the standard file-error
// box, running out of memory, a host file system error and anything else each in a plain box.
void TellFailure(std::exception_ptr failure) noexcept;

// Runs step; false, with the failure told, when it threw.
template <class Step>
bool CallGuarded(Step&& step) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        TellFailure(std::current_exception());
        return false;
    }
}

}  // namespace ui_detail
