// Host events in the device's terms.
#include "platform/ui/qt/HostWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTabletEvent>
#include <QWheelEvent>
#include <cmath>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/InputRouter.h"
#include "platform/ui/qt/KeyMap.h"
#include "platform/ui/qt/Presenter.h"
#include "platform/ui/qt/ScreenWindow.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

QPoint hostPoint(const QSinglePointEvent* event) {
    return QPoint(int(std::floor(event->position().x())), int(std::floor(event->position().y())));
}

}  // namespace

HostWidget::HostWidget(TopWindow& top) : QWidget(&top.screenWindow()), m_top(&top) {
    // Shown only when the window is, not with the screen.
    hide();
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
    if (m_top == nullptr) return;
    QPoint redirection;
    const QPaintDevice* target = redirected(&redirection);
    m_top->presenter().paint(*this, event->region(), target, redirection);
}

bool HostWidget::focusNextPrevChild(bool next) {
    return focusWithin(*this, next);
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
        !m_top->input().keyDown(virtualKeyOf(event->key()), event->isAutoRepeat(),
                                modifierFlagsOf(event->modifiers())))
        QWidget::keyPressEvent(event);
}

void HostWidget::keyReleaseEvent(QKeyEvent* event) {
    if (m_top != nullptr && !m_top->input().keyUp(virtualKeyOf(event->key()), event->isAutoRepeat(),
                                                  modifierFlagsOf(event->modifiers())))
        QWidget::keyReleaseEvent(event);
}

void HostWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (m_top != nullptr)
        m_top->input().wheel(hostPoint(event), event->angleDelta().y(),
                             modifierFlagsOf(event->modifiers()));
}

// The screen's close box, while this window is on top.
void HostWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_top != nullptr) m_top->input().closeRequested();
}

}  // namespace ui_detail
