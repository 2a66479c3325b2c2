// The command bar handle: the bar itself lives in its window's command bar strip.
#include "platform/ui/CCommandBar.h"

#include "platform/ui/Resources.h"
#include "platform/ui/qt/BarComboWindow.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/TopWindow.h"

namespace {

// Null for an unbound handle or a window that is not a command bar; the insert methods turn that
// into FALSE or a null pointer.
ui_detail::CommandBarWindow* barOf(ui_detail::Window* window) {
    return dynamic_cast<ui_detail::CommandBarWindow*>(window);
}

}  // namespace

CCommandBar::CCommandBar() = default;

CCommandBar::~CCommandBar() = default;

BOOL CCommandBar::Create(CWnd* pParentWnd, DWORD, UINT nID) {
    // A handle that already stands for a window is refused, so a second Create cannot rebind it.
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr || m_hWnd != nullptr) return FALSE;
    ui_detail::CommandBarWindow* bar = pParentWnd->m_hWnd->top().makeCommandBar(int(nID));
    // The bar comes from the parent's top-level window and is only bound here, not owned through
    // this handle.
    return bar != nullptr && ui_detail::Window::bind(*this, bar) ? TRUE : FALSE;
}

BOOL CCommandBar::InsertMenuBar(UINT nMenuId) {
    ui_detail::CommandBarWindow* bar = barOf(m_hWnd);
    const MenuTemplate* menu = FindMenu(nMenuId);
    // A missing bar, an unregistered menu and a refusal by the bar all give the same FALSE.
    return bar && menu && bar->insertMenuBar(*menu) ? TRUE : FALSE;
}

BOOL CCommandBar::InsertSeparator(int nWidth) {
    ui_detail::CommandBarWindow* bar = barOf(m_hWnd);
    // A width of 0 is accepted here, whereas a combo box needs at least 1.
    if (bar == nullptr || nWidth < 0) return FALSE;
    bar->insertSeparator(nWidth);
    return TRUE;
}

CComboBox* CCommandBar::InsertComboBox(int nWidth, DWORD, UINT nID) {
    ui_detail::CommandBarWindow* bar = barOf(m_hWnd);
    if (bar == nullptr || nWidth < 1) return nullptr;
    auto combo = std::make_unique<CComboBox>();
    ui_detail::Window::bind(*combo, bar->insertCombo(nWidth, int(nID)));
    // Each handle is a separate heap object, so a pointer returned earlier stays valid when the
    // vector grows. It lasts until the CCommandBar is destroyed.
    m_combos.push_back(std::move(combo));
    return m_combos.back().get();
}

BOOL CCommandBar::LoadToolBar(UINT nToolBarId) {
    ui_detail::CommandBarWindow* bar = barOf(m_hWnd);
    const ToolBarTemplate* toolBar = FindToolBar(nToolBarId);
    return bar && toolBar && bar->loadToolBar(*toolBar) ? TRUE : FALSE;
}

bool CCommandBar::CanStandFor(const ui_detail::Window& window) const {
    return dynamic_cast<const ui_detail::CommandBarWindow*>(&window) != nullptr;
}
