// Host events in the device's terms.
#include "platform/ui/qt/HostWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTabletEvent>
#include <cmath>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/InputRouter.h"
#include "platform/ui/qt/Presenter.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

QPoint hostPoint(const QSinglePointEvent* event) {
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
    // Qt merges the moves that queue up while the program is busy (on X11 it does by default);
    // for handwriting each of them is a corner of the stroke. Read by the host at every event,
    // so setting it with the first window is in time.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);
}

bool HostWidget::stylusHeld() const {
    return m_top != nullptr && m_top->input().stylusHeld();
}

void HostWidget::paintEvent(QPaintEvent* event) {
    if (m_top != nullptr) m_top->presenter().paint(*this, event->region());
}

void HostWidget::mousePressEvent(QMouseEvent* event) {
    if (m_top != nullptr && event->button() == Qt::LeftButton)
        m_top->input().press(hostPoint(event), 0);
}

void HostWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_top != nullptr && (event->buttons() & Qt::LeftButton))
        m_top->input().move(hostPoint(event));
}

void HostWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (m_top != nullptr && event->button() == Qt::LeftButton)
        m_top->input().release(hostPoint(event));
}

// The pen's tip or eraser end touching is the left button. Taken here, so that Qt makes no mouse
// events of it as well.
void HostWidget::tabletEvent(QTabletEvent* event) {
    event->accept();
    if (m_top == nullptr) return;
    InputRouter& input = m_top->input();
    const bool eraser = event->pointerType() == QPointingDevice::PointerType::Eraser;
    switch (event->type()) {
        case QEvent::TabletPress:
            if (event->button() == Qt::LeftButton)
                input.press(hostPoint(event), eraser ? MK_ERASER : 0);
            break;
        case QEvent::TabletMove:
            if (event->buttons() & Qt::LeftButton) input.move(hostPoint(event));
            break;
        case QEvent::TabletRelease:
            if (event->button() == Qt::LeftButton) input.release(hostPoint(event));
            break;
        default:
            break;
    }
}

void HostWidget::keyPressEvent(QKeyEvent* event) {
    if (m_top != nullptr &&
        !m_top->input().keyDown(virtualKey(event->key()), event->isAutoRepeat()))
        QWidget::keyPressEvent(event);
}

void HostWidget::keyReleaseEvent(QKeyEvent* event) {
    if (m_top != nullptr && !m_top->input().keyUp(virtualKey(event->key()), event->isAutoRepeat()))
        QWidget::keyReleaseEvent(event);
}

void HostWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_top != nullptr) m_top->input().closeRequested();
}

}  // namespace ui_detail
