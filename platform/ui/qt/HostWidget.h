// The Qt widget of a top-level window. It shows the window's shown image (the screen at the zoom
// and an application window's bars), only the part the host asks for, and turns the host's mouse,
// pen tablet, keys, wheel and close requests into the window's messages: the left button or the pen
// on the client area is the stylus, in client pixels, without capture.
#pragma once

#include <QWidget>

#include "platform/ui/UiTypes.h"

namespace ui_detail {

class TopWindow;

class HostWidget : public QWidget {
  public:
    explicit HostWidget(TopWindow& top);
    // The window is going; from now on the widget draws and reports nothing.
    void forget() { m_top = nullptr; }
    bool stylusHeld() const { return m_press != Press::None; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    enum class Press { None, Client, TaskBarOk, CommandBar };

    // The mouse's left button and the pen touching the page follow the same rules; eraser is
    // MK_ERASER for a stroke of a pen's eraser end, else 0.
    void press(QPoint p, UINT eraser);
    void move(QPoint p);
    void release(QPoint p);

    bool takesInput() const;
    QPoint barPoint(QPoint p, int barTop) const;
    bool onOk(QPoint p) const;
    void showOkPressed(bool pressed);

    TopWindow* m_top;
    Press m_press = Press::None;
    UINT m_eraser = 0;
    // The wheel's turn not yet sent, in eighths of a degree (a notch is WHEEL_DELTA).
    int m_wheel = 0;
    static constexpr int kMaxWheelNotches = 0x7FFF / WHEEL_DELTA;
};

}  // namespace ui_detail
