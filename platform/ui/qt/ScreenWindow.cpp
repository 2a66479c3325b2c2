// The screen's own pixels, its place on the desktop, and the window stack's rules.
#include "platform/ui/qt/ScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "platform/ui/qt/BlockScale.h"
#include "platform/ui/qt/DeleteLater.h"
#include "platform/ui/qt/Desktop.h"
#include "platform/ui/qt/WindowListFile.h"
#include "platform/ui/qt/Zoom.h"

namespace ui_detail {

namespace {

// A weak pointer, so this static does not keep the screen alive: the screen goes when its last
// shared holder lets go, and held().lock() gives null from that moment.
std::weak_ptr<ScreenWindow>& held() {
    static std::weak_ptr<ScreenWindow> theScreen;
    return theScreen;
}

// A double click counts as a press because Qt sends it in place of the second press of a pair.
// Each type named here must be in isInput too, since eventFilter returns before it asks isPress
// about other types.
bool isPress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::TabletPress || type == QEvent::TouchBegin;
}

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// The screen's host geometry centred on the desktop's available area.
QRect centredOnDesktop(QSize size) {
    const QScreen* desktop = QGuiApplication::primaryScreen();
    const QRect area = desktop ? desktop->availableGeometry() : QRect(0, 0, 800, 600);
    // Only the place changes, not the size: 240 x 320 centred on the 800 x 600 fallback has its
    // top left corner at (280, 140).
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(area.center());
    return geometry;
}

}  // namespace

std::shared_ptr<ScreenWindow> ScreenWindow::acquire() {
    // Once the last holder has let go, lock() fails even while the old screen still awaits its
    // deletion in the loop, so a new caller gets a fresh screen and not the dying one.
    if (std::shared_ptr<ScreenWindow> screen = held().lock()) return screen;
    // Deleted from the loop: the last window to let go may be inside one of its own handlers.
    std::shared_ptr<ScreenWindow> screen(new ScreenWindow, DeleteLater());
    held() = screen;
    return screen;
}

ScreenWindow* ScreenWindow::current() {
    // The shared pointer made here ends with the statement, so the caller gets no hold on the
    // screen: the result is good only while somebody else keeps it.
    return held().lock().get();
}

ScreenWindow::ScreenWindow()
    : QWidget(nullptr, Qt::Window), m_zoom(zoomForNewWindow()), m_background(0, 0) {
    // paintEvent covers the whole exposed region, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // The size comes first because centredOnDesktop takes it, and desktopUnder then reads the
    // place that gives.
    setFixedSize(QSize(kWidth, kHeight) * m_zoom);
    setGeometry(centredOnDesktop(size()));
    // Read before the screen is shown, so that it is the desktop's and not our own.
    m_background = desktopUnder(geometry(), QSize(kWidth, kHeight));
    scaleBackground();
    // Set on the application, not on the screen, so that the filter sees the events of the device
    // windows and their controls before they do.
    qApp->installEventFilter(this);
}

ScreenWindow::~ScreenWindow() {
    qApp->removeEventFilter(this);
}

void ScreenWindow::scaleBackground() {
    const int scale = displayScale(m_zoom, devicePixelRatio());
    m_shownBackground = QImage(QSize(kWidth, kHeight) * scale, QImage::Format_RGB32);
    // Makes the image's logical size equal the widget's. At zoom 2 and scale 3 the image is 720 x
    // 960 with a ratio of 1.5, which is 480 x 640 host pixels.
    m_shownBackground.setDevicePixelRatio(double(scale) / m_zoom);
    // Wraps the surface's own pixels without a copy, so it must not outlive m_background or a
    // change of its buffer; it is used only within this call.
    const QImage device(reinterpret_cast<const uchar*>(m_background.data()), kWidth, kHeight,
                        qsizetype(m_background.bytesPerRow()), QImage::Format_RGB32);
    scaleBlock(device, device.rect(), scale, m_shownBackground, QPoint(0, 0));
}

void ScreenWindow::setZoom(int zoom) {
    if (zoom == m_zoom || zoom < 1) return;
    // Taken before setFixedSize, which keeps the top left corner and so moves the centre.
    const QPoint centre = geometry().center();
    m_zoom = zoom;
    setFixedSize(QSize(kWidth, kHeight) * zoom);
    QRect geometry(QPoint(0, 0), size());
    geometry.moveCenter(centre);
    if (const QScreen* desktop = screen()) {
        const QRect room = desktop->availableGeometry();
        // right() is the last column inside, hence the + 1: a 480 wide screen in columns 0 to 799
        // may start at 0 to 320. For a screen wider than the room the upper bound would fall below
        // the lower, which std::clamp does not allow; std::max then pins the left edge to the
        // room's. The top is treated alike.
        geometry.moveLeft(std::clamp(geometry.left(), room.left(),
                                     std::max(room.left(), room.right() + 1 - geometry.width())));
        geometry.moveTop(std::clamp(geometry.top(), room.top(),
                                    std::max(room.top(), room.bottom() + 1 - geometry.height())));
    }
    setGeometry(geometry);
    scaleBackground();
    update();
}

void ScreenWindow::bringUp(QWidget& window, bool modal) {
    // Removed before it may be added again, so a window is listed at most once, and one shown
    // again without modal stops being modal. Entries of deleted windows have turned null and go as
    // well.
    std::erase_if(m_modal, [&window](const QPointer<QWidget>& w) { return w == &window || !w; });
    if (modal) m_modal.emplace_back(&window);
    window.show();
    window.raise();
    // A child becomes visible only with its parent, so the first device window brings the screen
    // up here.
    if (!isVisible()) {
        show();
        activateWindow();
    }
    focusTop();
    writeWindowList(*this);
}

void ScreenWindow::openPopup(QWidget& popup) {
    // Only one pop-up is remembered: opening another replaces the first here without closing it.
    m_popup = &popup;
    bringUp(popup, false);
}

void ScreenWindow::withdraw(QWidget& window) {
    if (m_popup == &window) m_popup = nullptr;
    std::erase_if(m_modal, [&window](const QPointer<QWidget>& w) { return w == &window || !w; });
    // Hidden before focusTop, whose search passes over hidden windows; otherwise the keyboard
    // could go back to the window being withdrawn.
    window.hide();
    focusTop();
    writeWindowList(*this);
}

void ScreenWindow::focusTop() {
    QWidget* top = topWindow();
    if (top == nullptr) return;
    // Qt remembers the child that last asked for the focus in each window, so a window uncovered
    // again gets its keyboard back where it was. If that child is not visible, the window itself
    // takes the focus.
    QWidget* focus = top->focusWidget();
    (focus != nullptr && focus->isVisible() ? focus : top)->setFocus(Qt::ActiveWindowFocusReason);
}

bool ScreenWindow::isModal(const QWidget& window) const {
    return std::any_of(m_modal.begin(), m_modal.end(),
                       [&window](const QPointer<QWidget>& w) { return w == &window; });
}

std::vector<QWidget*> ScreenWindow::stack() const {
    std::vector<QWidget*> windows;
    // raise() moves a child to the end of children(), so this order is the z-order. Children that
    // are not widgets, or are windows of the desktop, are left out.
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow())
            windows.push_back(widget);
    return windows;
}

QWidget* ScreenWindow::topWindow() const {
    const std::vector<QWidget*> windows = stack();
    // isHidden, not isVisible: a window already shown inside a screen not yet shown counts as
    // well.
    const auto it = std::find_if(windows.rbegin(), windows.rend(),
                                 [](const QWidget* w) { return !w->isHidden(); });
    return it == windows.rend() ? nullptr : *it;
}

// Asked for every input event, so it walks the children as they are, with no copy.
bool ScreenWindow::blockedAbove(const QWidget& window) const {
    if (m_modal.empty()) return false;
    const QObjectList& windows = children();
    const auto it = std::find(windows.begin(), windows.end(), &window);
    if (it == windows.end()) return false;
    // Begins after the window itself, so a modal window does not block itself; only another shown
    // modal window above it does.
    return std::any_of(std::next(it), windows.end(), [this](const QObject* child) {
        const auto* w = qobject_cast<const QWidget*>(child);
        return w != nullptr && !w->isHidden() && isModal(*w);
    });
}

CRect ScreenWindow::deviceRect(const QWidget& window) const {
    const QRect g = window.geometry();
    // Division rounded down, below zero too: at zoom 2, -3 gives -2. As right() is one less than
    // the far edge, adding the zoom rounds that edge up: left 3 and width 5 give 1 and (7 + 2) / 2
    // = 4, covering 1.5 to 4.
    const auto down = [this](int v) { return v >= 0 ? v / m_zoom : -((-v + m_zoom - 1) / m_zoom); };
    return CRect{down(g.left()), down(g.top()), down(g.right() + m_zoom),
                 down(g.bottom() + m_zoom)};
}

QWidget* ScreenWindow::deviceWindowOf(QWidget* widget) const {
    // Climbs until the parent is the screen. The screen itself, and a widget in some other
    // top-level window, reach a window first and give null.
    while (widget != nullptr && widget->parentWidget() != this) {
        if (widget->isWindow()) return nullptr;
        widget = widget->parentWidget();
    }
    return widget;
}

void ScreenWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = m_shownBackground.devicePixelRatio();
    // The source rectangle is in image pixels, the target in host pixels: at a ratio of 1.5, 40 x
    // 30 at (10, 20) is copied from 60 x 45 at (15, 30).
    for (const QRect& r : event->region())
        painter.drawImage(
            QRectF(r), m_shownBackground,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}

// The desktop's close box is the top window's own: the application window's "ok", a dialog's
// done button, a message box's close box, a list closing without a choice.
void ScreenWindow::closeEvent(QCloseEvent* event) {
    // Ignored whatever the top window does, so the close box never closes the screen directly.
    event->ignore();
    if (QWidget* top = topWindow()) top->close();
}

// Qt delivers input to the widget under the pointer or with the focus; a window below a modal one
// takes none of it, its controls included, as on the device; and while a pop-up is open, a press
// anywhere else on the screen closes it and does nothing more.
bool ScreenWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type()) || !watched->isWidgetType()) return false;
    QWidget* device = deviceWindowOf(static_cast<QWidget*>(watched));
    // A null device is either the screen's bare background, which counts as elsewhere, or a widget
    // outside the screen, whose presses leave the pop-up open. Returning true swallows the press,
    // so nothing under it reacts.
    if (m_popup != nullptr && isPress(event->type()) && device != m_popup &&
        (device != nullptr || watched == this)) {
        m_popup->close();
        return true;
    }
    return device != nullptr && blockedAbove(*device);
}

bool focusWithin(QWidget& window, bool next) {
    // Qt's focus chain is a ring that also runs through other device windows, so widgets outside
    // this one are stepped over. The start is tested last, which ends the walk after one round;
    // the result is true even when no widget took the focus.
    QWidget* const start = window.focusWidget() ? window.focusWidget() : &window;
    QWidget* w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if ((w == &window || window.isAncestorOf(w)) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != start);
    return true;
}

}  // namespace ui_detail
