// The Qt widget of a top-level window. It presents the screen at the zoom (and an application
// window's bars) and turns the host's mouse, keys and close requests into the window's messages:
// the left button on the client area is the stylus, in client pixels, without capture.
#pragma once

#include <QWidget>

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
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    enum class Press { None, Client, TaskBarOk, CommandBar };

    bool takesInput() const;
    QPoint barPoint(QPoint p, int barTop) const;
    bool onOk(QPoint p) const;

    TopWindow* m_top;
    Press m_press = Press::None;
};

}  // namespace ui_detail
