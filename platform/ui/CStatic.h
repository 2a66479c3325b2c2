// A handle for a static control: left-aligned text, or a picture that shows a registered bitmap
// and lets every tap through to the dialog under it.
#pragma once

#include "platform/ui/CWnd.h"

class CStatic : public CWnd {
  protected:
    bool CanStandFor(const ui_detail::Window& window) const override;
};
