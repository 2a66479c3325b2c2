// The test hooks reach the windows through the same Qt events a user causes.
#include "platform/ui/UiTest.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QSlider>
#include <QTabletEvent>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/ButtonWindow.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/DesktopSettings.h"
#include "platform/ui/qt/DialogComboWindow.h"
#include "platform/ui/qt/HostWidget.h"
#include "platform/ui/qt/InstanceChannel.h"
#include "platform/ui/qt/KeyMap.h"
#include "platform/ui/qt/ModalRuns.h"
#include "platform/ui/qt/Post.h"
#include "platform/ui/qt/ScreenWindow.h"
#include "platform/ui/qt/SessionEnd.h"
#include "platform/ui/qt/ShownBoxes.h"
#include "platform/ui/qt/SliderWindow.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"
#include "platform/ui/qt/TreeWindow.h"
#include "platform/ui/qt/Zoom.h"

// QtGui's entry for a mouse event as the window system reports it; Qt's own test library sends
// its mouse events through the same entry.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace uitest {

namespace {

using ui_detail::TopWindow;

TopWindow* topOf(CWnd& wnd) {
    return wnd.m_hWnd ? &wnd.m_hWnd->top() : nullptr;
}

// The gate for simulated input: a window whose input is blocked counts as absent here, so the
// functions that tap, type or choose report false for it. Functions that only read state mostly
// use topOf instead and still answer while the window is blocked.
TopWindow* openTopOf(CWnd& wnd) {
    TopWindow* top = topOf(wnd);
    return top && !top->inputBlocked() ? top : nullptr;
}

// Delivers straight to the given widget and returns once its handlers have run, without Qt's own
// routing to popups. As in Qt, button is the one that changed and buttons are those held after the
// event: Left and Left for a press, Left and none for a release, none and the held ones for a
// move.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(widget.mapToGlobal(local)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// The two ends of one test pen; made once and kept for the process.
const QPointingDevice* tabletPen(bool eraserEnd) {
    // Qt events refer to their device by pointer, so the pens must outlive the events; they are
    // never deleted. The two ids differ so that tip and eraser count as separate devices. The last
    // two arguments are one contact point and three buttons.
    auto make = [](QPointingDevice::PointerType type, qint64 id) {
        return new QPointingDevice(
            QStringLiteral("test pen"), id, QInputDevice::DeviceType::Stylus, type,
            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    };
    static const QPointingDevice* tip = make(QPointingDevice::PointerType::Pen, 7001);
    static const QPointingDevice* eraser = make(QPointingDevice::PointerType::Eraser, 7002);
    return eraserEnd ? eraser : tip;
}

void tap(QWidget& widget, QPoint local) {
    sendMouse(widget, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
}

// The host pixel in the middle of a bar rectangle given in device pixels.
QPoint middle(const TopWindow& top, QPoint barOrigin, const QRect& device) {
    // barOrigin is already in host pixels, and only the rectangle is scaled. The size is
    // multiplied before it is halved, which keeps the middle exact for odd sizes: at zoom 3, x 10
    // and width 5 give 30 + 15 / 2 = 37, where halving first would give 36.
    const int zoom = top.zoom();
    return barOrigin + QPoint(device.x() * zoom + device.width() * zoom / 2,
                              device.y() * zoom + device.height() * zoom / 2);
}

// A mouse event on the window system's side of the host: Qt routes it as it routes the user's
// (to an open popup while there is one). Each stroke is far enough from the last for no double
// click.
void systemMouse(QWindow& window, QEvent::Type type, QPoint local, Qt::MouseButtons state,
                 Qt::MouseButton button) {
    // The clock is shared by all calls and runs in milliseconds. A first press comes at 1000, its
    // release at 1010 and the next press at 2010, well beyond the usual double-click interval.
    static int timestamp = 0;
    timestamp += type == QEvent::MouseButtonPress ? 1000 : 10;
    qt_handleMouseEvent(&window, QPointF(local), QPointF(window.mapToGlobal(local)), state, button,
                        type, Qt::NoModifier, timestamp);
    // The events are delivered before this returns, so a caller can look at once for what a press
    // has opened.
    QCoreApplication::processEvents();
}

bool tapListEntry(ui_detail::CommandBarWindow& bar, int entry) {
    ui_detail::PopupList* list = bar.openList();
    if (list == nullptr) return false;
    const QRect r = list->entryRect(entry);
    if (r.isEmpty()) {
        // A list without that entry is closed again. Left open, it would go on taking the keys
        // that InjectKey sends.
        list->close();
        return false;
    }
    tap(*list, r.center());
    return true;
}

ui_detail::TreeWindow* treeOf(CWnd& dialog, int id) {
    TopWindow* top = openTopOf(dialog);
    auto* tree = top ? dynamic_cast<ui_detail::TreeWindow*>(top->control(id)) : nullptr;
    // Flushing comes before any lookup, so the callers below read rows and buttons from the widget
    // only after the tree has had the chance to apply what it held back.
    if (tree) tree->flush();
    return tree;
}

// The item's cell in the tree's viewport, laid out as it shows now; empty when it is not on view.
QRect treeCell(ui_detail::TreeWindow& tree, HTREEITEM item) {
    ui_detail::TreeNode* node = tree.node(item);
    CRect ignored;
    // Only the yes or no of itemRect matters here. The rectangle returned is Qt's own, in the
    // viewport's pixels, which is what a tap on the viewport needs.
    if (node == nullptr || !tree.itemRect(*node, true, ignored)) return {};
    return tree.treeWidget()->visualItemRect(node->shown);
}

Surface toSurface(const QImage& source) {
    // RGB32 gives four bytes a pixel whatever the source format was. The rows are then copied one
    // at a time, since a QImage may pad its rows differently from a Surface.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    Surface out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.row(y), image.constScanLine(y), out.bytesPerRow());
    return out;
}

}  // namespace

// Does nothing when an application exists already, and then leaves the settings file as it is too.
// Otherwise the settings are redirected first, before the application is made.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    // No test keeps a zoom in the user's own settings.
    ui_detail::desktop_settings::setFile({});
    // QApplication keeps references to argc and argv for as long as it lives, so both must be
    // static. The application itself is never deleted.
    static int argc = 1;
    static char name[] = "skrivo-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

void SetZoom(int zoom) {
    ui_detail::setZoomOverride(zoom);
}

int CurrentZoom() {
    return ui_detail::zoomForNewWindow();
}

void SetDesktopSettingsFile(const std::filesystem::path& file) {
    ui_detail::desktop_settings::setFile(file);
}

// Runs until nothing is waiting: events first, then deferred deletions, then posted events, with
// the count of pending posts checked twice because the last step can post anew. A window that
// keeps posting to itself cannot hang a test, as the loop gives up after 1000 rounds and returns
// without a sign.
void ProcessEvents() {
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents does not carry out deleteLater requests when no event loop is running, so
        // they are sent by name. Otherwise closed windows would linger through the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ui_detail::pendingPosts() != 0) continue;
        // The host's paints that the last round asked for.
        QCoreApplication::sendPostedEvents();
        if (ui_detail::pendingPosts() == 0) return;
    }
}

void WhenDialogRuns(unsigned templateId, std::function<void(CDialog&)> action) {
    ui_detail::addRunAction(templateId, std::move(action));
}

CDialog* FindRunningDialog(unsigned templateId) {
    return ui_detail::innermostRun(templateId);
}

void WhenEveryDialogRuns(std::function<void(CDialog&)> action) {
    ui_detail::setEveryRunAction(std::move(action));
}

// A dialog that has no window any more counts as ended, so this can still be asked after the
// dialog has been destroyed.
bool RunEnded(CWnd& dialog) {
    const TopWindow* top = topOf(dialog);
    return top == nullptr || top->runEnded();
}

void WhenMessageBoxRuns(std::function<void(const MessageBoxRequest&)> action) {
    ui_detail::setEveryBoxAction(std::move(action));
}

bool PressMessageBoxButton(int button) {
    return ui_detail::pressShownBox(button);
}

// The coordinates are host pixels counted from the client area's corner and are not scaled, so a
// test can hit a point inside a zoomed device pixel. True means that the event was sent, not that
// a handler used it.
bool InjectMouse(CWnd& wnd, Stylus action, int hostX, int hostY) {
    TopWindow* top = openTopOf(wnd);
    if (top == nullptr) return false;
    ui_detail::HostWidget& host = top->host();
    const QPoint local = top->clientOrigin() + QPoint(hostX, hostY);
    switch (action) {
        case Stylus::Down:
            sendMouse(host, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
            break;
        case Stylus::Move:
            // A move carries the left button only while the host believes the stylus is down. The
            // same call is thus a drag after Down and a plain hover otherwise.
            sendMouse(host, QEvent::MouseMove, local, Qt::NoButton,
                      host.stylusHeld() ? Qt::LeftButton : Qt::NoButton);
            break;
        case Stylus::Up:
            sendMouse(host, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
            break;
    }
    return true;
}

// Scales a device point to the top left host pixel of its square: at zoom 2, (10, 20) becomes (20,
// 40). The check for blocked input is left to InjectMouse.
bool InjectStylus(CWnd& wnd, Stylus action, CPoint point) {
    const TopWindow* top = topOf(wnd);
    return top && InjectMouse(wnd, action, point.x * top->zoom(), point.y * top->zoom());
}

bool InjectTablet(CWnd& wnd, Stylus action, CPoint point, bool eraserEnd) {
    TopWindow* top = openTopOf(wnd);
    if (top == nullptr) return false;
    ui_detail::HostWidget& host = top->host();
    const QPointF local(top->clientOrigin() + QPoint(point.x, point.y) * top->zoom());
    // The starting values describe a move, where no button changes and the held state is the
    // host's. Down and Up override all three.
    QEvent::Type type = QEvent::TabletMove;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons = host.stylusHeld() ? Qt::LeftButton : Qt::NoButton;
    if (action == Stylus::Down) {
        type = QEvent::TabletPress;
        button = Qt::LeftButton;
        buttons = Qt::LeftButton;
    } else if (action == Stylus::Up) {
        type = QEvent::TabletRelease;
        button = Qt::LeftButton;
        buttons = Qt::NoButton;
    }
    // The pressure is 0.5 for Down and for Move, even for a pen that hovers, and 0 for Up. Tilt,
    // rotation and height stay zero.
    QTabletEvent event(type, tabletPen(eraserEnd), local, host.mapToGlobal(local),
                       action == Stylus::Up ? 0.0 : 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, button,
                       buttons);
    QCoreApplication::sendEvent(&host, &event);
    return true;
}

bool InjectKey(CWnd& wnd, UINT vk, bool down, UINT modifiers) {
    TopWindow* top = openTopOf(wnd);
    if (top == nullptr) return false;
    const int key = ui_detail::hostKeyOf(vk);
    // Only a bare letter or digit carries text. Qt's codes for these equal ASCII with capital
    // letters, so Key_A yields "A". Space, the function keys and anything pressed with a modifier
    // send an empty text and can be told only by their key code.
    const QString text = key < 0x80 && QChar(key).isLetterOrNumber() && modifiers == 0
                             ? QString(QChar(key))
                             : QString();
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key,
                    ui_detail::hostModifiersOf(modifiers), text);
    // An open list of the command bar has the keyboard, as a popup has on the desktop.
    ui_detail::CommandBarWindow* bar = top->commandBar();
    QWidget* target = bar && bar->openList() ? static_cast<QWidget*>(bar->openList())
                                             : static_cast<QWidget*>(&top->host());
    QCoreApplication::sendEvent(target, &event);
    return true;
}

// The result speaks for the press alone. The release looks up its target afresh, so when the press
// opens or closes a list of the command bar, the two halves go to different widgets.
bool PressKey(CWnd& wnd, UINT vk, UINT modifiers) {
    if (!InjectKey(wnd, vk, true, modifiers)) return false;
    // A press that ended the window leaves the release to nobody, as the host would.
    InjectKey(wnd, vk, false, modifiers);
    return true;
}

bool InjectWheel(CWnd& wnd, int angleDelta, UINT modifiers) {
    TopWindow* top = openTopOf(wnd);
    if (top == nullptr) return false;
    QWidget& host = top->host();
    // The wheel turns over the middle of the client area. angleDelta is in eighths of a degree, so
    // an ordinary notch is 120, and a positive value means turning away from the user.
    const QPointF local(top->clientHostRect().center());
    QWheelEvent event(local, host.mapToGlobal(local), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      ui_detail::hostModifiersOf(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&host, &event);
    return true;
}

// The close event goes to the screen window that holds this window, not to the host widget. True
// says only that the request was delivered; the window may still refuse to close.
bool RequestClose(CWnd& wnd) {
    TopWindow* top = openTopOf(wnd);
    if (top == nullptr) return false;
    QCloseEvent event;
    QCoreApplication::sendEvent(&top->screenWindow(), &event);
    return true;
}

void InstallSessionEnd() {
    ui_detail::installSessionEnd();
}

void ResetSessionEnd() {
    ui_detail::resetSessionEnd();
}

int ShowRequestsTaken() {
    return ui_detail::showRequestsTaken();
}

// Uses topOf, so a timer can be fired while a modal box or dialog blocks the window's input.
bool FireTimer(CWnd& wnd, UINT_PTR id) {
    TopWindow* top = topOf(wnd);
    return top && top->fireTimer(id);
}

int TimerInterval(CWnd& wnd, UINT_PTR id) {
    const TopWindow* top = topOf(wnd);
    return top ? top->timerInterval(id) : 0;
}

void SendCommand(CWnd& wnd, UINT id) {
    // Sent straight to the window, with no check for blocked input or for a disabled menu entry.
    // The id is cut to 16 bits, so 0x10005 arrives as 5, and the high word is 0, as for a menu
    // choice.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
}

bool PressButton(CWnd& dialog, int id) {
    TopWindow* top = openTopOf(dialog);
    auto* button = top ? dynamic_cast<ui_detail::ButtonWindow*>(top->control(id)) : nullptr;
    // Qt ignores click() on a disabled button, so the state is tested first to let the caller know
    // that nothing was pressed.
    if (button == nullptr || !button->button()->isEnabled()) return false;
    // The handlers run inside click() and may end the dialog, so nothing of the window is used
    // after it.
    button->button()->click();
    return true;
}

bool ChooseComboItem(CWnd& dialog, int id, int index) {
    TopWindow* top = openTopOf(dialog);
    auto* combo = top ? dynamic_cast<ui_detail::DialogComboWindow*>(top->control(id)) : nullptr;
    if (combo == nullptr || index < 0 || index >= combo->count()) return false;
    QComboBox* box = combo->comboBox();
    box->setCurrentIndex(index);
    // setCurrentIndex never emits activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand. It comes after the change, so handlers read the new index, and it comes
    // even when that index was current already.
    emit box->activated(index);
    return true;
}

bool TypeComboText(CWnd& dialog, int id, const std::u16string& text) {
    TopWindow* top = openTopOf(dialog);
    auto* combo = top ? dynamic_cast<ui_detail::DialogComboWindow*>(top->control(id)) : nullptr;
    QLineEdit* edit = combo ? combo->comboBox()->lineEdit() : nullptr;
    if (edit == nullptr) return false;
    // With everything selected, the first character typed replaces the old text. An empty text
    // sends no key, so the old contents stay, merely selected.
    edit->selectAll();
    for (const char16_t c : text) {
        // One press for each UTF-16 unit, with key code 0: the line edit inserts the event's text.
        // A combo box without an edit field has been turned away above.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(edit, &press);
    }
    return true;
}

bool DragSlider(CWnd& dialog, int id, int position) {
    TopWindow* top = openTopOf(dialog);
    auto* window = top ? dynamic_cast<ui_detail::SliderWindow*>(top->control(id)) : nullptr;
    if (window == nullptr) return false;
    QSlider* slider = window->slider();
    // Qt reports a position as dragged only while the slider is down, so the order matters: hold,
    // move, let go. The slider limits the position to its range; with a range of 0 to 10, asking
    // for 15 ends at 10.
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
    return true;
}

bool RepaintControl(CWnd& dialog, int id) {
    TopWindow* top = topOf(dialog);
    ui_detail::Window* control = top ? top->control(id) : nullptr;
    QWidget* widget = control ? control->widget() : nullptr;
    if (widget == nullptr || !widget->isVisible()) return false;
    // repaint() paints before it returns, whereas update() would only queue the paint. A hidden
    // widget would not paint at all, hence the check above.
    widget->repaint();
    return true;
}

std::optional<ShownCombo> ReadShownCombo(CWnd& dialog, int id) {
    TopWindow* top = topOf(dialog);
    auto* combo = top ? dynamic_cast<ui_detail::DialogComboWindow*>(top->control(id)) : nullptr;
    // The widget as it is, not comboBox(), which would first bring it up to date.
    const auto* box = combo ? static_cast<const QComboBox*>(combo->widget()) : nullptr;
    // No value means that there is no such combo box, while one without entries gives an empty
    // list with current at -1.
    if (box == nullptr) return std::nullopt;
    ShownCombo shown;
    for (int i = 0; i < box->count(); ++i)
        shown.items.push_back(ui_detail::toU16(box->itemText(i)));
    shown.current = box->currentIndex();
    return shown;
}

bool TapTreeButton(CWnd& dialog, int id, HTREEITEM item) {
    ui_detail::TreeWindow* tree = treeOf(dialog, id);
    const QRect cell = tree ? treeCell(*tree, item) : QRect();
    // A cell that is not empty proves that node() knows the item, which the dereference on this
    // line relies on. Without a button, the tap would land on bare indentation.
    if (cell.isEmpty() || !tree->showsButton(*tree->node(item))) return false;
    tap(*tree->treeWidget()->viewport(),
        QPoint(cell.left() - tree->treeWidget()->indentation() / 2, cell.center().y()));
    return true;
}

bool TapTreeItem(CWnd& dialog, int id, HTREEITEM item) {
    ui_detail::TreeWindow* tree = treeOf(dialog, id);
    const QRect cell = tree ? treeCell(*tree, item) : QRect();
    if (cell.isEmpty()) return false;
    tap(*tree->treeWidget()->viewport(), cell.center());
    return true;
}

bool PressTreeKey(CWnd& dialog, int id, UINT vk) {
    ui_detail::TreeWindow* tree = treeOf(dialog, id);
    if (tree == nullptr) return false;
    // The event goes directly to the tree widget, but it is given the focus first, as it would
    // have if a user were typing into it. No release follows.
    tree->treeWidget()->setFocus();
    QKeyEvent event(QEvent::KeyPress, ui_detail::hostKeyOf(vk), Qt::NoModifier);
    QCoreApplication::sendEvent(tree->treeWidget(), &event);
    return true;
}

bool TreeItemHasButton(CWnd& dialog, int id, HTREEITEM item) {
    ui_detail::TreeWindow* tree = treeOf(dialog, id);
    ui_detail::TreeNode* node = tree ? tree->node(item) : nullptr;
    // shown is null for an item that has no row in the widget, and such an item has no button
    // either.
    return node && node->shown && tree->showsButton(*node);
}

bool TreeItemIsExpanded(CWnd& dialog, int id, HTREEITEM item) {
    ui_detail::TreeWindow* tree = treeOf(dialog, id);
    ui_detail::TreeNode* node = tree ? tree->node(item) : nullptr;
    return node && node->shown && node->shown->isExpanded();
}

int TreeBatchesShown(CWnd& dialog, int id) {
    ui_detail::TreeWindow* tree = treeOf(dialog, id);
    return tree ? tree->batchesShown() : 0;
}

bool PressTaskBarOk(CWnd& wnd) {
    TopWindow* top = openTopOf(wnd);
    const ui_detail::TaskBar* bar = top ? top->taskBar() : nullptr;
    if (bar == nullptr || !bar->hasOk()) return false;
    // The bar is part of the host widget, so the tap goes to the host. The task bar starts at the
    // host's corner, hence the zero origin, while the command bar needs commandBarOrigin.
    tap(top->host(), middle(*top, QPoint(0, 0), bar->okRect()));
    return true;
}

bool PressToolBarButton(CWnd& wnd, int index) {
    TopWindow* top = openTopOf(wnd);
    ui_detail::CommandBarWindow* bar = top ? top->commandBar() : nullptr;
    const QRect r = bar ? bar->toolButtonRect(index) : QRect();
    if (r.isEmpty()) return false;
    tap(top->host(), middle(*top, top->commandBarOrigin(), r));
    return true;
}

bool ChooseMenuItem(CWnd& wnd, UINT command) {
    TopWindow* top = openTopOf(wnd);
    ui_detail::CommandBarWindow* bar = top ? top->commandBar() : nullptr;
    int popup = 0;
    int entry = 0;
    if (bar == nullptr || !bar->findCommand(command, popup, entry)) return false;
    // Only a press is sent, as that is what opens the list. The choice is then a separate tap on
    // the list's own widget. If the press opened nothing, tapListEntry finds no list and the
    // result is false.
    sendMouse(top->host(), QEvent::MouseButtonPress,
              middle(*top, top->commandBarOrigin(), bar->menuButtonRect(popup)), Qt::LeftButton,
              Qt::LeftButton);
    return tapListEntry(*bar, entry);
}

// Does in one stroke what ChooseMenuItem does in two: press on the menu button, drag, and release
// over the entry. It goes through systemMouse because Qt must route the moves to the popup itself,
// which events sent to a fixed widget would not test.
bool DragToMenuItem(CWnd& wnd, UINT command) {
    TopWindow* top = openTopOf(wnd);
    ui_detail::CommandBarWindow* bar = top ? top->commandBar() : nullptr;
    QWindow* window = top ? top->host().window()->windowHandle() : nullptr;
    int popup = 0;
    int entry = 0;
    if (bar == nullptr || window == nullptr || !bar->findCommand(command, popup, entry))
        return false;
    // Host pixels of the screen window, whose native window the events reach.
    const QPoint host = top->host().mapTo(top->host().window(), QPoint(0, 0));
    const QPoint button = host + middle(*top, top->commandBarOrigin(), bar->menuButtonRect(popup));
    systemMouse(*window, QEvent::MouseButtonPress, button, Qt::LeftButton, Qt::LeftButton);
    ui_detail::PopupList* list = bar->openList();
    if (list == nullptr) {
        // Ends the stroke even though it failed, so that Qt does not believe the button is still
        // held during the next call.
        systemMouse(*window, QEvent::MouseButtonRelease, button, Qt::NoButton, Qt::LeftButton);
        return false;
    }
    // Measured only now, since the list's place is known once it is open. The point is converted
    // to the screen window's pixels because the events are still addressed to that window.
    const QPoint target = list->mapTo(top->host().window(), list->entryRect(entry).center());
    // Up the menu in a few steps, as a hand drags.
    for (int step = 1; step <= 4; ++step)
        systemMouse(*window, QEvent::MouseMove, button + (target - button) * step / 4,
                    Qt::LeftButton, Qt::NoButton);
    systemMouse(*window, QEvent::MouseButtonRelease, target, Qt::NoButton, Qt::LeftButton);
    return true;
}

bool OpenCommandBarCombo(CWnd& wnd) {
    TopWindow* top = openTopOf(wnd);
    ui_detail::CommandBarWindow* bar = top ? top->commandBar() : nullptr;
    const QRect r = bar ? bar->comboRect(0) : QRect();
    if (r.isEmpty()) return false;
    // The press alone opens the list, and it is left open for the caller to tap or inspect. Only
    // the bar's first combo box can be reached.
    sendMouse(top->host(), QEvent::MouseButtonPress, middle(*top, top->commandBarOrigin(), r),
              Qt::LeftButton, Qt::LeftButton);
    return bar->openList() != nullptr;
}

bool ChooseCommandBarComboItem(CWnd& wnd, int index) {
    // The order of the two halves matters: success of the first proves that the window and its
    // command bar exist, so the second may use them unchecked.
    return OpenCommandBarCombo(wnd) && tapListEntry(*topOf(wnd)->commandBar(), index);
}

bool CommandBarListIsOpen(CWnd& wnd) {
    TopWindow* top = topOf(wnd);
    ui_detail::CommandBarWindow* bar = top ? top->commandBar() : nullptr;
    return bar != nullptr && bar->openList() != nullptr;
}

Surface ReadScreen(CWnd& wnd) {
    TopWindow* top = topOf(wnd);
    return top ? top->screen() : Surface(0, 0);
}

int PaintCount(CWnd& wnd) {
    const TopWindow* top = topOf(wnd);
    return top ? top->paintCount() : 0;
}

int PresentCount(CWnd& wnd) {
    const TopWindow* top = topOf(wnd);
    return top ? top->presentCount() : 0;
}

Surface GrabHostWindow(CWnd& wnd) {
    TopWindow* top = topOf(wnd);
    // grab() has the host paint itself into a new picture. It shows what the widget would draw
    // now, whereas ReadPresented reads what has already been painted.
    return top ? toSurface(top->host().grab().toImage()) : Surface(0, 0);
}

Surface ReadPresented(CWnd& wnd) {
    TopWindow* top = topOf(wnd);
    QBackingStore* store = top ? top->host().backingStore() : nullptr;
    // Raster back ends (offscreen, xcb) paint widgets into an image.
    const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (image == nullptr) return Surface(0, 0);
    const int scale = top->displayScale();
    // The host's offset is turned from window pixels into pixels of the backing image: divided by
    // the zoom and multiplied by the display scale. At zoom 2 and scale 3, an offset of 80 becomes
    // 120.
    const QPoint at = top->host().mapTo(top->host().window(), QPoint(0, 0)) * scale / top->zoom();
    return toSurface(image->copy(QRect(at, top->shown().size())));
}

Surface RenderWholeWindow(CWnd& wnd) {
    TopWindow* top = topOf(wnd);
    return top ? toSurface(top->renderAfresh()) : Surface(0, 0);
}

int DisplayScale(CWnd& wnd) {
    const TopWindow* top = topOf(wnd);
    return top ? top->displayScale() : 0;
}

std::vector<Surface> ReadWindowIcon(CWnd& wnd) {
    std::vector<Surface> pictures;
    TopWindow* top = topOf(wnd);
    if (top == nullptr) return pictures;
    const QIcon icon = top->screenWindow().windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    // Smallest area first, so a test can rely on the order of the result whatever order the icon
    // lists its sizes in.
    std::sort(sizes.begin(), sizes.end(),
              [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); });
    for (const QSize size : sizes) {
        const QImage image =
            icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        Surface& picture = pictures.emplace_back(image.width(), image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // A Surface marks transparency with the key colour, so a fully clear pixel becomes
                // that. Partly clear pixels turn opaque and keep their colour: 0x80123456 becomes
                // 0xFF123456.
                picture.row(y)[x] = qAlpha(p) == 0 ? kKeyPixel : (p | 0xFF000000u);
            }
    }
    return pictures;
}

std::vector<DeviceWindow> ListDeviceWindows() {
    std::vector<DeviceWindow> windows;
    const ui_detail::ScreenWindow* screen = ui_detail::ScreenWindow::current();
    if (screen == nullptr) return windows;
    for (const QWidget* w : screen->stack()) {
        const QRect g = w->geometry();
        // QRect's right() and bottom() name the last pixel inside, while CRect's edges lie one
        // past it: left 10 and width 20 give right() 29 and an edge of 30. The order is that of
        // stack(), which GrabDeviceWindow's index follows too.
        windows.push_back({w->windowTitle().toStdU16String(), screen->deviceRect(*w),
                           CRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1}, !w->isHidden(),
                           screen->isModal(*w)});
    }
    return windows;
}

bool TapScreen(CPoint device) {
    ui_detail::ScreenWindow* screen = ui_detail::ScreenWindow::current();
    QWindow* window = screen ? screen->windowHandle() : nullptr;
    if (window == nullptr) return false;
    const int zoom = screen->zoom();
    // Aims at the middle of the zoomed pixel: at zoom 3, device column 10 covers host columns 30
    // to 32 and is tapped at 31.
    const QPoint at(device.x * zoom + zoom / 2, device.y * zoom + zoom / 2);
    // Sent to the native window, so Qt decides which device window lies under the point. No check
    // for blocked input is made first, so the taps can show whether a modal window really keeps
    // them from the others.
    systemMouse(*window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    systemMouse(*window, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
    return true;
}

Surface ReadScreenWindow() {
    ui_detail::ScreenWindow* screen = ui_detail::ScreenWindow::current();
    QBackingStore* store = screen ? screen->backingStore() : nullptr;
    const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (image == nullptr) return Surface(0, 0);
    const int scale = ui_detail::displayScale(screen->zoom(), screen->devicePixelRatio());
    // The window's size is converted as in ReadPresented: 480 x 640 at zoom 2 and scale 3 is read
    // as 720 x 960 pixels of the image.
    return toSurface(image->copy(QRect(QPoint(0, 0), screen->size() * scale / screen->zoom())));
}

Surface GrabDeviceWindow(std::size_t index) {
    ui_detail::ScreenWindow* screen = ui_detail::ScreenWindow::current();
    if (screen == nullptr) return Surface(0, 0);
    const std::vector<QWidget*> windows = screen->stack();
    if (index >= windows.size()) return Surface(0, 0);
    return toSurface(windows[index]->grab().toImage());
}

Surface ReadScreenBackground() {
    const ui_detail::ScreenWindow* screen = ui_detail::ScreenWindow::current();
    return screen ? screen->background() : Surface(0, 0);
}

struct PaintWatch::Filter : QObject {
    // Watches without interfering: both ways out return false, so the host still receives each
    // event and paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        // Each paint event gets an entry of its own, holding the rectangles of its region, so a
        // test can count the paints as well as see what they covered.
        std::vector<CRect>& rects = paints.emplace_back();
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            rects.push_back(CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        return false;
    }
    // Becomes null by itself when the host is destroyed, so the watch may outlive the window; the
    // destructor relies on this.
    QPointer<QWidget> host;
    std::vector<std::vector<CRect>> paints;
};

// For a CWnd without a window no filter is installed, and the list of paints simply stays empty.
PaintWatch::PaintWatch(CWnd& wnd) : m_filter(std::make_unique<Filter>()) {
    if (TopWindow* top = topOf(wnd)) {
        m_filter->host = &top->host();
        m_filter->host->installEventFilter(m_filter.get());
    }
}

PaintWatch::~PaintWatch() {
    if (m_filter->host) m_filter->host->removeEventFilter(m_filter.get());
}

// This is the live list, not a copy: it grows as the host paints, Clear empties it, and the
// reference ends with the watch.
const std::vector<std::vector<CRect>>& PaintWatch::Paints() const {
    return m_filter->paints;
}

void PaintWatch::Clear() {
    m_filter->paints.clear();
}

}  // namespace uitest
