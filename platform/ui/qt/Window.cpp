// Handle bookkeeping and the geometry of widget-backed windows.
#include "platform/ui/qt/Window.h"

#include <QWidget>
#include <algorithm>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

// Links a window with the CWnd objects that stand for it, and converts between host and device
// pixels. bind checks that the two fit before it hands over to CWnd::Attach; the destructor walks
// the list that attach and detach keep. The geometry readers divide by the top window's zoom and
// move multiplies by it. Without a widget, readers return an empty value and the other calls do
// nothing.
Window::Window(TopWindow* top, int id) : m_top(top), m_id(id) {}

Window::~Window() {
    // Cleared directly, because detach would erase from m_handles while this loop walks it.
    for (CWnd* handle : m_handles) handle->m_hWnd = nullptr;
}

bool Window::bind(CWnd& handle, Window* window) {
    if (window != nullptr && !handle.CanStandFor(*window)) return false;
    handle.Attach(window);
    return true;
}

void Window::attach(CWnd* handle) {
    if (std::find(m_handles.begin(), m_handles.end(), handle) == m_handles.end())
        m_handles.push_back(handle);
}

void Window::detach(CWnd* handle) {
    std::erase(m_handles, handle);
}

CWnd* Window::parentWnd() const {
    return &m_top->owner();
}

CRect Window::clientRect() const {
    const QWidget* w = widget();
    if (w == nullptr) return {};
    const int zoom = m_top->zoom();
    return CRect{0, 0, w->width() / zoom, w->height() / zoom};
}

CRect Window::windowRect() const {
    const QWidget* w = widget();
    if (w == nullptr) return {};
    // A top-level window is its own m_top, so it has to override this method or the call would
    // never end.
    const CRect parent = m_top->windowRect();
    // Host pixels from the top window's client origin: at zoom 2, an offset of (20, 30) adds (10,
    // 15) to the parent's corner.
    const QPoint at = w->mapTo(m_top->widget(), QPoint(0, 0)) - m_top->clientOrigin();
    const int zoom = m_top->zoom();
    const int left = parent.left + at.x() / zoom;
    const int top = parent.top + at.y() / zoom;
    return CRect{left, top, left + w->width() / zoom, top + w->height() / zoom};
}

void Window::move(const CRect& rect) {
    QWidget* w = widget();
    if (w == nullptr) return;
    const int zoom = m_top->zoom();
    const QPoint origin = m_top->clientOrigin();
    w->setGeometry(origin.x() + rect.left * zoom, origin.y() + rect.top * zoom, rect.Width() * zoom,
                   rect.Height() * zoom);
}

void Window::show(bool visible) {
    if (QWidget* w = widget()) w->setVisible(visible);
}

void Window::invalidate(const CRect*) {
    if (QWidget* w = widget()) w->update();
}

void Window::repaintNow() {
    if (QWidget* w = widget()) w->repaint();
}

void Window::setText(const std::u16string& text) {
    if (QWidget* w = widget()) w->setWindowTitle(toQString(text));
}

std::u16string Window::text() const {
    const QWidget* w = widget();
    return w == nullptr ? std::u16string() : toU16(w->windowTitle());
}

}  // namespace ui_detail
