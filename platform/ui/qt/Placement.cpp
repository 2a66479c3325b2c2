// Sizes and places of a top-level window.
#include "platform/ui/qt/Placement.h"

#include <algorithm>

#include "platform/ui/WindowStyles.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/TaskBar.h"

namespace ui_detail {

namespace {

// Geometry is kept in device pixels, and the zoom is applied only by the functions that answer in
// host pixels, so a change of zoom leaves m_clientSize valid. An application window has a bar
// above and below its client area; a dialog has neither, so its host widget is just its client
// area.
QSize clientSizeFor(const DialogTemplate& dialog, bool appWindow) {
    if (appWindow)
        return QSize(Placement::kScreenWidth,
                     Placement::kScreenHeight - TaskBar::kHeight - CommandBarWindow::kHeight);
    return QSize(std::max(Placement::kScreenWidth, Placement::unitsToX(dialog.cx)),
                 std::max(1, Placement::unitsToY(dialog.cy)));
}

}  // namespace

Placement::Placement(const DialogTemplate& dialog, int zoom)
    : m_appWindow((dialog.exStyle & WS_EX_APPWINDOW) != 0),
      m_zoom(zoom),
      m_clientSize(clientSizeFor(dialog, m_appWindow)) {}

int Placement::unitsToX(int x) {
    // Half the divisor rounds to the nearest pixel: 5 units give 32 / 4 = 8.
    return (x * 6 + 2) / 4;
}

int Placement::unitsToY(int y) {
    return (y * 13 + 4) / 8;
}

QRect Placement::itemHostRect(const DlgItemTemplate& item) const {
    // Position and size are rounded separately, before the zoom: x = 1 and cx = 1 give 2 + 2 = 4,
    // though 2 units alone make 3.
    return QRect(unitsToX(item.x) * m_zoom, unitsToY(item.y) * m_zoom, unitsToX(item.cx) * m_zoom,
                 unitsToY(item.cy) * m_zoom);
}

QSize Placement::hostSize() const {
    return m_appWindow ? QSize(kScreenWidth, kScreenHeight) : m_clientSize;
}

int Placement::clientTop() const {
    return m_appWindow ? TaskBar::kHeight : 0;
}

QPoint Placement::clientOrigin() const {
    return QPoint(0, clientTop() * m_zoom);
}

QRect Placement::clientHostRect() const {
    return QRect(clientOrigin(), m_clientSize * m_zoom);
}

QPoint Placement::commandBarOrigin() const {
    return QPoint(0, (kScreenHeight - CommandBarWindow::kHeight) * m_zoom);
}

QPoint Placement::screenTopLeft() const {
    if (m_appWindow) return QPoint(0, 0);
    QRect geometry(QPoint(0, 0), hostSize());
    // A dialog 100 rows high lands at y = 110; one taller than the screen gets a negative top.
    geometry.moveCenter(QRect(0, 0, kScreenWidth, kScreenHeight).center());
    return geometry.topLeft();
}

CRect Placement::windowRect() const {
    // The widget's corner is moved down past the task bar to reach the client area.
    const QPoint at = screenTopLeft() + QPoint(0, clientTop());
    return CRect{at.x(), at.y(), at.x() + m_clientSize.width(), at.y() + m_clientSize.height()};
}

}  // namespace ui_detail
