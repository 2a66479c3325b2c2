// Input rules: only a press that starts on the client area is the stylus, and only its moves and
// release over the client area reach the window (the window does not capture the stylus). Presses
// on the bars work the bars' buttons.
#include "platform/ui/qt/HostWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

QPoint hostPoint(const QMouseEvent* event) {
    return QPoint(int(std::floor(event->position().x())), int(std::floor(event->position().y())));
}

UINT virtualKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
            return VK_TAB;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        default:
            break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return UINT(key);
    return 0;
}

}  // namespace

HostWidget::HostWidget(TopWindow& top)
    : QWidget(nullptr, top.isAppWindow() ? Qt::Window : Qt::Dialog), m_top(&top) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool HostWidget::takesInput() const {
    return m_top != nullptr && !m_top->inputBlocked();
}

QPoint HostWidget::barPoint(QPoint p, int barTop) const {
    const int zoom = m_top->zoom();
    return QPoint(p.x() / zoom, (p.y() - barTop) / zoom);
}

bool HostWidget::onOk(QPoint p) const {
    const TaskBar* bar = m_top->taskBar();
    return bar != nullptr && bar->hasOk() && bar->okRect().contains(barPoint(p, 0));
}

void HostWidget::paintEvent(QPaintEvent*) {
    if (m_top == nullptr) return;
    QPainter painter(this);
    const int zoom = m_top->zoom();
    const int width = TopWindow::kScreenWidth;
    if (TaskBar* bar = m_top->taskBar())
        painter.drawImage(QRect(0, 0, width * zoom, TaskBar::kHeight * zoom), bar->render(width));
    const Surface& screen = m_top->screen();
    const QImage image(reinterpret_cast<const uchar*>(screen.data()), screen.width(),
                       screen.height(), qsizetype(screen.bytesPerRow()), QImage::Format_RGB32);
    painter.drawImage(m_top->clientHostRect(), image);
    if (m_top->isAppWindow()) {
        const CommandBarWindow* bar = m_top->commandBar();
        painter.drawImage(
            QRect(m_top->commandBarOrigin(), QSize(width, CommandBarWindow::kHeight) * zoom),
            bar ? bar->render(width) : CommandBarWindow::blank(width));
    }
}

void HostWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !takesInput()) return;
    const QPoint p = hostPoint(event);
    if (m_top->clientHostRect().contains(p)) {
        m_press = Press::Client;
        m_top->stylus(WM_LBUTTONDOWN, MK_LBUTTON, p);
    } else if (onOk(p)) {
        m_press = Press::TaskBarOk;
        m_top->taskBar()->setOkPressed(true);
        update();
    } else if (CommandBarWindow* bar = m_top->commandBar();
               bar != nullptr && p.y() >= m_top->commandBarOrigin().y()) {
        bar->press(barPoint(p, m_top->commandBarOrigin().y()));
        // A list that opened takes the rest of this press.
        m_press = bar->openList() ? Press::None : Press::CommandBar;
    }
}

void HostWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !takesInput()) return;
    const QPoint p = hostPoint(event);
    switch (m_press) {
        case Press::Client:
            if (m_top->clientHostRect().contains(p)) m_top->stylus(WM_MOUSEMOVE, MK_LBUTTON, p);
            break;
        case Press::TaskBarOk:
            m_top->taskBar()->setOkPressed(onOk(p));
            update();
            break;
        case Press::CommandBar:
            if (CommandBarWindow* bar = m_top->commandBar())
                bar->drag(barPoint(p, m_top->commandBarOrigin().y()));
            break;
        case Press::None:
            break;
    }
}

void HostWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Press press = std::exchange(m_press, Press::None);
    if (!takesInput()) return;
    const QPoint p = hostPoint(event);
    switch (press) {
        case Press::Client:
            if (m_top->clientHostRect().contains(p)) m_top->stylus(WM_LBUTTONUP, 0, p);
            break;
        case Press::TaskBarOk:
            m_top->taskBar()->setOkPressed(false);
            update();
            if (onOk(p)) m_top->postMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            break;
        case Press::CommandBar:
            if (CommandBarWindow* bar = m_top->commandBar())
                bar->release(barPoint(p, m_top->commandBarOrigin().y()));
            break;
        case Press::None:
            break;
    }
}

void HostWidget::keyPressEvent(QKeyEvent* event) {
    if (!takesInput()) return;
    const UINT vk = virtualKey(event->key());
    // Dialogs with OK and Cancel buttons answer Enter and Escape as the buttons.
    const int button = vk == VK_RETURN ? IDOK : vk == VK_ESCAPE ? IDCANCEL : 0;
    if (button != 0 && !m_top->isAppWindow() && m_top->control(button) != nullptr) {
        m_top->postMessage(WM_COMMAND, MAKEWPARAM(WORD(button), 0), 0);
        return;
    }
    if (vk == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_top->owner().SendMessage(WM_KEYDOWN, vk,
                               MAKELPARAM(1, event->isAutoRepeat() ? WORD(KF_REPEAT) : 0));
}

void HostWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || !takesInput()) return;
    const UINT vk = virtualKey(event->key());
    if (vk == 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_top->owner().SendMessage(WM_KEYUP, vk, MAKELPARAM(1, WORD(KF_UP | KF_REPEAT)));
}

void HostWidget::closeEvent(QCloseEvent* event) {
    // The window ends only through its own WM_CLOSE handling, and a window without the done
    // button not by its close box at all.
    event->ignore();
    if (takesInput() && m_top->hasDoneButton()) m_top->postMessage(WM_CLOSE, 0, 0);
}

}  // namespace ui_detail
