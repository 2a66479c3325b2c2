// Binding control handles to a dialog's controls.
#include "platform/ui/CDataExchange.h"

#include <stdexcept>
#include <string>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/TopWindow.h"

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    const CWnd* dialog = pDX ? pDX->m_pDlgWnd : nullptr;
    if (dialog == nullptr || dialog->m_hWnd == nullptr)
        throw std::logic_error("DDX_Control outside a dialog's window");
    ui_detail::Window* control = dialog->m_hWnd->top().control(nIDC);
    if (control == nullptr)
        throw std::logic_error("DDX_Control: the template has no control " + std::to_string(nIDC));
    if (!ui_detail::Window::bind(rControl, control))
        throw std::logic_error("DDX_Control: control " + std::to_string(nIDC) +
                               " is of another kind than its handle");
}
