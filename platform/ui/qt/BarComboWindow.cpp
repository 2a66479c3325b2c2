// Every change shows at once: the bar is presented again.
#include "platform/ui/qt/BarComboWindow.h"

#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

CRect BarComboWindow::clientRect() const {
    return CRect{0, 0, m_width, CommandBarWindow::kComboHeight};
}

void BarComboWindow::itemsChanged() {
    top().presentCommandBar();
}

void BarComboWindow::selectionChanged() {
    top().presentCommandBar();
}

}  // namespace ui_detail
