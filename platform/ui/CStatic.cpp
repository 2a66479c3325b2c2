// Static control handles.
#include "platform/ui/CStatic.h"

#include "platform/ui/qt/StaticWindow.h"

// Accepts a StaticWindow or a class derived from it, nothing else.
bool CStatic::CanStandFor(const ui_detail::Window& window) const {
    return dynamic_cast<const ui_detail::StaticWindow*>(&window) != nullptr;
}
