// A handle for a push button of a dialog. A click sends WM_COMMAND (id, BN_CLICKED) to the dialog.
#pragma once

#include "platform/ui/CWnd.h"

class CButton : public CWnd {
  protected:
    bool CanStandFor(const ui_detail::Window& window) const override;
};
