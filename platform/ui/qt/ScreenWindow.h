// The program's one desktop window: the handheld's screen, 240 x 320 device pixels at the zoom.
// Every window of the device (the application window, each dialog, each message box, each pop-up
// list) is a child widget of it at its place on that screen, with no decoration of the desktop, so
// that it stands where the handheld puts it on any desktop and nothing but the screen reaches the
// desktop's task bar. Qt's widget stack composes them: z-order is the order of the children, and
// what a window covered is painted again from the windows below when it goes. This class keeps
// what the stack does not: which windows are modal (a window below a modal one takes no input),
// the open pop-up (a press elsewhere closes it), where the keyboard goes when the top window goes,
// and where the desktop's close box goes.
// Where no window covers it, the screen shows the desktop as it was under the screen when the
// screen was made (or the program's desktop picture, where the desktop cannot be read).
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

namespace ui_detail {

class ScreenWindow : public QWidget {
  public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;

    // The screen, made with the first device window and gone once nothing holds it.
    static std::shared_ptr<ScreenWindow> acquire();
    // The screen while one is held, else null.
    static ScreenWindow* current();

    ~ScreenWindow() override;

    int zoom() const { return m_zoom; }
    // The screen at another zoom, resized about its centre and kept on the desktop; the device
    // windows place themselves again.
    void setZoom(int zoom);
    // What the desktop showed under the screen, in device pixels.
    const Surface& background() const { return m_background; }

    // Shows a device window on top of the others, with the keyboard, and the screen on the
    // desktop with it; modal: no window below it takes input while it is shown.
    void bringUp(QWidget& window, bool modal);
    // Shows a pop-up list on top, with the keyboard: until it closes, a press anywhere else on
    // the screen only closes it, as a desktop's pop-up takes the pointer.
    void openPopup(QWidget& popup);
    // Hides a device window; the keyboard goes to the window on top.
    void withdraw(QWidget& window);
    bool isModal(const QWidget& window) const;
    // A shown modal window stands above this device window.
    bool blockedAbove(const QWidget& window) const;
    // The device window a widget belongs to (the widget itself for one), or null.
    QWidget* deviceWindowOf(QWidget* widget) const;
    // The device windows, bottom first.
    std::vector<QWidget*> stack() const;
    // The shown device window on top, or null.
    QWidget* topWindow() const;
    // A device window's rectangle in device pixels of the screen, rounded outwards (a message box
    // is laid out at the zoom, so its size need not be whole device pixels).
    CRect deviceRect(const QWidget& window) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ScreenWindow();
    void placeOnDesktop();
    void scaleBackground();
    // The keyboard to the top window's own focus widget.
    void focusTop();

    int m_zoom;
    Surface m_background;
    // The background at the display scale, drawn one to one.
    QImage m_shownBackground;
    std::vector<QPointer<QWidget>> m_modal;
    QPointer<QWidget> m_popup;
};

// Moves the keyboard focus to the next (or previous) widget that takes it inside one device
// window, as Tab and Shift+Tab do in a window of the desktop; the focus never leaves the window.
bool focusWithin(QWidget& window, bool next);

}  // namespace ui_detail
