// Binding control handles to a dialog's controls.
#include "platform/ui/CDataExchange.h"

#include <stdexcept>
#include <string>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/TopWindow.h"

namespace {

// Finds the control or throws, so callers get a usable reference without a null test. The text in
// what names the calling function in the error message.
ui_detail::Window& controlOf(CDataExchange* pDX, int nIDC, const char* what) {
    const CWnd* dialog = pDX ? pDX->m_pDlgWnd : nullptr;
    // Covers a missing exchange, a missing dialog and a dialog whose window is not made yet or is
    // already gone.
    if (dialog == nullptr || dialog->m_hWnd == nullptr)
        throw std::logic_error(std::string(what) + " outside a dialog's window");
    ui_detail::Window* control = dialog->m_hWnd->top().control(nIDC);
    if (control == nullptr)
        throw std::logic_error(std::string(what) + ": the template has no control " +
                               std::to_string(nIDC));
    return *control;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    ui_detail::Window* control = &controlOf(pDX, nIDC, "DDX_Control");
    // The lookup has already thrown for an unknown id, so false here means the control exists but
    // the handle cannot stand for it.
    if (!ui_detail::Window::bind(rControl, control))
        throw std::logic_error("DDX_Control: control " + std::to_string(nIDC) +
                               " is of another kind than its handle");
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::u16string& value) {
    ui_detail::Window& control = controlOf(pDX, nIDC, "DDX_Text");
    // TRUE copies from the control into value, FALSE from value into the control.
    if (pDX->m_bSaveAndValidate) {
        value = control.text();
    } else {
        control.setText(value);
    }
}
