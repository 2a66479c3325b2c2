// A handle for an edit box; its text is the window text (SetWindowText, GetWindowText, DDX_Text).
#pragma once

#include "platform/ui/CWnd.h"

class CEdit : public CWnd {
  protected:
    bool CanStandFor(const ui_detail::Window& window) const override;
};
