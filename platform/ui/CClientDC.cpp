// The client context draws on the window's screen; a window without one gets an empty surface.
#include "platform/ui/CClientDC.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/TopWindow.h"

namespace {

Surface& screenOf(CWnd* wnd) {
    static Surface nothing(0, 0);
    ui_detail::Window* w = wnd ? wnd->m_hWnd : nullptr;
    if (w == nullptr || static_cast<ui_detail::Window*>(&w->top()) != w) return nothing;
    return w->top().screen();
}

}  // namespace

CClientDC::CClientDC(CWnd* pWnd) : CDC(screenOf(pWnd)), m_pWnd(pWnd) {}

CClientDC::~CClientDC() {
    if (m_pWnd == nullptr || m_pWnd->m_hWnd == nullptr) return;
    CRect drawn;
    GetBoundsRect(&drawn, DCB_RESET);
    m_pWnd->m_hWnd->top().present(drawn);
}
