// Edit box handles.
#include "platform/ui/CEdit.h"

#include "platform/ui/qt/EditWindow.h"

// Accepts an EditWindow or a class derived from it, nothing else.
bool CEdit::CanStandFor(const ui_detail::Window& window) const {
    return dynamic_cast<const ui_detail::EditWindow*>(&window) != nullptr;
}
