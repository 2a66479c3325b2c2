// The Qt widget of a top-level window, a child of the screen window. Its paint is the window
// presenter's, and it turns the host's mouse, pen tablet, keys, wheel and close requests into the
// device's terms (host pixels, the left button or the pen's tip or eraser, virtual keys) for the
// window's input routing.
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
    bool stylusHeld() const;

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
    bool focusNextPrevChild(bool next) override;

  private:
    TopWindow* m_top;
};

}  // namespace ui_detail
