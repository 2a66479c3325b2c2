// Where a device window's pixels lie: its client size (from the template; an application
// window's is the device screen less its two bars), the zoom, where the client area and the
// command bar lie in the host widget, and where the window stands on the device screen. Dialog
// units become pixels here, with the device's base units.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/DialogTemplate.h"

namespace ui_detail {

class Placement {
  public:
    static constexpr int kScreenWidth = 240;
    static constexpr int kScreenHeight = 320;

    Placement(const DialogTemplate& dialog, int zoom);

    // Dialog units to device pixels, 6 x 13 base units, rounded as the handheld rounds.
    static int unitsToX(int x);
    static int unitsToY(int y);
    // An item's rectangle in host pixels of the window's widget.
    QRect itemHostRect(const DlgItemTemplate& item) const;

    bool isAppWindow() const { return m_appWindow; }
    int zoom() const { return m_zoom; }
    void setZoom(int zoom) { m_zoom = zoom; }
    // Device pixels.
    QSize clientSize() const { return m_clientSize; }
    // What the host widget shows, in device pixels: the whole screen for an application window.
    QSize hostSize() const;
    // The device rows above the client area in the host widget: the task bar's.
    int clientTop() const;
    // Host pixels of the widget.
    QPoint clientOrigin() const;
    QRect clientHostRect() const;
    QPoint commandBarOrigin() const;

    // Device pixels of the screen: where the host widget's top-left corner stands (an
    // application window fills the screen; a dialog is centred on it), and the client area there.
    QPoint screenTopLeft() const;
    CRect windowRect() const;

  private:
    bool m_appWindow;
    int m_zoom;
    QSize m_clientSize;
};

}  // namespace ui_detail
