// Selection rules of the handheld's combo boxes.
#include "platform/ui/qt/ComboWindow.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

// Keeps the list and its selection and calls a hook after changes, typing excepted, so that the
// subclass can redraw; the program's select posts nothing, while userChose also posts a
// notification.
int ComboWindow::add(const std::u16string& text) {
    m_items.push_back(text);
    itemsChanged();
    return count() - 1;
}

int ComboWindow::select(int index) {
    // With three items, select(3) clears the selection and returns CB_ERR.
    const bool valid = index >= 0 && index < count();
    m_selection = valid ? index : -1;
    selectionChanged();
    return valid ? index : CB_ERR;
}

// The pointer leads into m_items, so the next add or reset may invalidate it.
const std::u16string* ComboWindow::item(int index) const {
    return index >= 0 && index < count() ? &m_items[std::size_t(index)] : nullptr;
}

void ComboWindow::reset() {
    m_items.clear();
    m_selection = -1;
    itemsChanged();
}

void ComboWindow::userChose(int index) {
    if (index < 0 || index >= count()) return;
    m_selection = index;
    selectionChanged();
    top().postMessage(WM_COMMAND, MAKEWPARAM(WORD(id()), WORD(CBN_SELCHANGE)), 0);
}

void ComboWindow::userTyped() {
    m_selection = -1;
}

}  // namespace ui_detail
