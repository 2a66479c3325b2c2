// Input rules: only a press that starts on the client area is the stylus, and only its moves and
// release over the client area reach the window (the window does not capture the stylus). Presses
// on the bars work the bars' buttons. Every move the host delivers is ink, so none is merged.
#include "platform/ui/qt/HostWidget.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabletEvent>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/CommandBarWindow.h"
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

// The display pixels of a block of host pixels.
QRect displayBlock(const QRect& host, qreal ratio) {
    return QRect(int(host.x() * ratio), int(host.y() * ratio), int(host.width() * ratio),
                 int(host.height() * ratio));
}

void copyBlock(const QImage& from, const QRect& block, QImage& to) {
    const QRect r = block.intersected(from.rect());
    const std::size_t bytes = std::size_t(r.width()) * sizeof(QRgb);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to.scanLine(y) + std::size_t(r.left()) * sizeof(QRgb),
                    from.constScanLine(y) + std::size_t(r.left()) * sizeof(QRgb), bytes);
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

void HostWidget::showOkPressed(bool pressed) {
    TaskBar* bar = m_top->taskBar();
    if (bar->okPressed() == pressed) return;
    bar->setOkPressed(pressed);
    m_top->presentTaskBar();
}

// Only the exposed part, copied one to one from what the window shows: straight into the
// backing store's pixels where this paint goes there and they are an image of the same format and
// ratio (so for every stylus move), else through a painter. A paint into anything else (grab(),
// render() into a picture or a printer) must reach that device: the backing store is then not
// what is being painted, and copying into it would leave the real target unpainted.
void HostWidget::paintEvent(QPaintEvent* event) {
    if (m_top == nullptr) return;
    const QImage& shown = m_top->shown();
    const qreal ratio = shown.devicePixelRatio();
    QBackingStore* store = backingStore();
    QPoint offset;
    QPaintDevice* target = sharedPainter() == nullptr ? redirected(&offset) : nullptr;
    auto* pixels =
        store != nullptr && target != nullptr && target == store->paintDevice() && offset.isNull()
            ? dynamic_cast<QImage*>(target)
            : nullptr;
    if (pixels != nullptr && pixels->format() == shown.format() &&
        pixels->devicePixelRatio() == ratio && pixels->size() == shown.size()) {
        for (const QRect& r : event->region()) copyBlock(shown, displayBlock(r, ratio), *pixels);
        return;
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region())
        painter.drawImage(QRectF(r), shown, QRectF(displayBlock(r, ratio)));
}

void HostWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) press(hostPoint(event), 0);
}

void HostWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(hostPoint(event));
}

void HostWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) release(hostPoint(event));
}

// The pen's tip or eraser end touching is the left button. Taken here, so that Qt makes no mouse
// events of it as well.
void HostWidget::tabletEvent(QTabletEvent* event) {
    event->accept();
    const bool eraser = event->pointerType() == QPointingDevice::PointerType::Eraser;
    switch (event->type()) {
        case QEvent::TabletPress:
            if (event->button() == Qt::LeftButton) press(hostPoint(event), eraser ? MK_ERASER : 0);
            break;
        case QEvent::TabletMove:
            if (event->buttons() & Qt::LeftButton) move(hostPoint(event));
            break;
        case QEvent::TabletRelease:
            if (event->button() == Qt::LeftButton) release(hostPoint(event));
            break;
        default:
            break;
    }
}

void HostWidget::press(QPoint p, UINT eraser) {
    if (!takesInput()) return;
    if (m_top->clientHostRect().contains(p)) {
        m_press = Press::Client;
        m_eraser = eraser;
        m_top->stylus(WM_LBUTTONDOWN, MK_LBUTTON | m_eraser, p);
    } else if (onOk(p)) {
        m_press = Press::TaskBarOk;
        showOkPressed(true);
    } else if (CommandBarWindow* bar = m_top->commandBar();
               bar != nullptr && p.y() >= m_top->commandBarOrigin().y()) {
        bar->press(barPoint(p, m_top->commandBarOrigin().y()));
        // A list that opened takes the rest of this press.
        m_press = bar->openList() ? Press::None : Press::CommandBar;
    }
}

void HostWidget::move(QPoint p) {
    if (!takesInput()) return;
    switch (m_press) {
        case Press::Client:
            if (m_top->clientHostRect().contains(p))
                m_top->stylus(WM_MOUSEMOVE, MK_LBUTTON | m_eraser, p);
            break;
        case Press::TaskBarOk:
            showOkPressed(onOk(p));
            break;
        case Press::CommandBar:
            if (CommandBarWindow* bar = m_top->commandBar())
                bar->drag(barPoint(p, m_top->commandBarOrigin().y()));
            break;
        case Press::None:
            break;
    }
}

void HostWidget::release(QPoint p) {
    const Press pressed = std::exchange(m_press, Press::None);
    const UINT eraser = std::exchange(m_eraser, 0);
    if (!takesInput()) return;
    switch (pressed) {
        case Press::Client:
            if (m_top->clientHostRect().contains(p)) m_top->stylus(WM_LBUTTONUP, eraser, p);
            break;
        case Press::TaskBarOk:
            showOkPressed(false);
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
