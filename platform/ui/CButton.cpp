// Push button handles.
#include "platform/ui/CButton.h"

#include "platform/ui/qt/ButtonWindow.h"

// Accepts a ButtonWindow or a class derived from it, nothing else.
bool CButton::CanStandFor(const ui_detail::Window& window) const {
    return dynamic_cast<const ui_detail::ButtonWindow*>(&window) != nullptr;
}
