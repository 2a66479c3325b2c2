// Combo box handles: every operation goes to the combo box the handle stands for.
#include "platform/ui/CComboBox.h"

#include "platform/ui/qt/ComboWindow.h"

namespace {

// Gives null for an unbound handle as well as for a window of another kind, because dynamic_cast
// passes a null pointer through. The operations below therefore need a single test.
ui_detail::ComboWindow* comboOf(ui_detail::Window* window) {
    return dynamic_cast<ui_detail::ComboWindow*>(window);
}

}  // namespace

int CComboBox::AddString(const std::u16string& text) {
    ui_detail::ComboWindow* combo = comboOf(m_hWnd);
    return combo ? combo->add(text) : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
    ui_detail::ComboWindow* combo = comboOf(m_hWnd);
    return combo ? combo->select(nSelect) : CB_ERR;
}

int CComboBox::GetCurSel() const {
    const ui_detail::ComboWindow* combo = comboOf(m_hWnd);
    return combo ? combo->selection() : CB_ERR;
}

int CComboBox::GetCount() const {
    const ui_detail::ComboWindow* combo = comboOf(m_hWnd);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetLBText(int nIndex, std::u16string& rString) const {
    const ui_detail::ComboWindow* combo = comboOf(m_hWnd);
    // A null text covers both a handle without a combo box and an index without an item.
    const std::u16string* text = combo ? combo->item(nIndex) : nullptr;
    if (text == nullptr) return CB_ERR;
    // Reached only on success, so after CB_ERR the caller's string is unchanged. An empty item
    // gives 0, which is not a failure.
    rString = *text;
    return int(text->size());
}

void CComboBox::ResetContent() {
    if (ui_detail::ComboWindow* combo = comboOf(m_hWnd)) combo->reset();
}

// Limits this handle to combo box windows.
bool CComboBox::CanStandFor(const ui_detail::Window& window) const {
    return dynamic_cast<const ui_detail::ComboWindow*>(&window) != nullptr;
}
