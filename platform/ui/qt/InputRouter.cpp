// Input rules of a top-level window. Every move the host delivers is ink, so none is merged.
#include "platform/ui/qt/InputRouter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/KeyMap.h"
#include "platform/ui/qt/PopupList.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

bool InputRouter::takesInput() const {
    return !m_top.inputBlocked();
}

QPoint InputRouter::barPoint(QPoint p, int barTop) const {
    const int zoom = m_top.zoom();
    return QPoint(p.x() / zoom, (p.y() - barTop) / zoom);
}

bool InputRouter::onOk(QPoint p) const {
    const TaskBar* bar = m_top.taskBar();
    return bar != nullptr && bar->hasOk() && bar->okRect().contains(barPoint(p, 0));
}

void InputRouter::showOkPressed(bool pressed) {
    TaskBar* bar = m_top.taskBar();
    if (bar->okPressed() == pressed) return;
    bar->setOkPressed(pressed);
    m_top.presentTaskBar();
}

void InputRouter::press(QPoint p, UINT eraser) {
    if (!takesInput()) return;
    if (m_top.clientHostRect().contains(p)) {
        m_press = Press::Client;
        m_eraser = eraser;
        m_top.stylus(WM_LBUTTONDOWN, MK_LBUTTON | m_eraser, p);
    } else if (onOk(p)) {
        m_press = Press::TaskBarOk;
        showOkPressed(true);
    } else if (CommandBarWindow* bar = m_top.commandBar();
               bar != nullptr && p.y() >= m_top.commandBarOrigin().y()) {
        bar->press(barPoint(p, m_top.commandBarOrigin().y()));
        // A list that opened takes the rest of this press.
        m_press = bar->openList() ? Press::List : Press::CommandBar;
    }
}

void InputRouter::move(QPoint p) {
    if (!takesInput()) return;
    switch (m_press) {
        case Press::Client:
            if (m_top.clientHostRect().contains(p))
                m_top.stylus(WM_MOUSEMOVE, MK_LBUTTON | m_eraser, p);
            break;
        case Press::TaskBarOk:
            showOkPressed(onOk(p));
            break;
        case Press::CommandBar:
            if (CommandBarWindow* bar = m_top.commandBar())
                bar->drag(barPoint(p, m_top.commandBarOrigin().y()));
            break;
        case Press::List:
            passToList(false, p);
            break;
        case Press::None:
            break;
    }
}

void InputRouter::release(QPoint p) {
    const Press pressed = std::exchange(m_press, Press::None);
    const UINT eraser = std::exchange(m_eraser, 0);
    if (!takesInput()) return;
    switch (pressed) {
        case Press::Client:
            if (m_top.clientHostRect().contains(p)) m_top.stylus(WM_LBUTTONUP, eraser, p);
            break;
        case Press::TaskBarOk:
            showOkPressed(false);
            if (onOk(p)) m_top.postMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            break;
        case Press::CommandBar:
            if (CommandBarWindow* bar = m_top.commandBar())
                bar->release(barPoint(p, m_top.commandBarOrigin().y()));
            break;
        case Press::List:
            passToList(true, p);
            break;
        case Press::None:
            break;
    }
}

// The host delivers the rest of a press to the widget that took it; the list opened over the
// page is a window of its own on the screen, so its part is handed on here, as a desktop's pop-up
// takes the pointer.
void InputRouter::passToList(bool release, QPoint p) {
    const CommandBarWindow* bar = m_top.commandBar();
    PopupList* list = bar != nullptr ? bar->openList() : nullptr;
    if (list == nullptr) return;
    const QPoint at =
        list->mapFrom(&m_top.screenWindow(), m_top.widget()->mapTo(&m_top.screenWindow(), p));
    QMouseEvent event(release ? QEvent::MouseButtonRelease : QEvent::MouseMove, QPointF(at),
                      QPointF(list->mapToGlobal(at)), release ? Qt::LeftButton : Qt::NoButton,
                      release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &event);
}

bool InputRouter::keyDown(UINT vk, bool autoRepeat, UINT modifiers) {
    if (!takesInput()) return true;
    // Dialogs with OK and Cancel buttons answer Enter and Escape as the buttons.
    const int button = vk == VK_RETURN ? IDOK : vk == VK_ESCAPE ? IDCANCEL : 0;
    if (button != 0 && modifiers == 0 && !m_top.isAppWindow() && m_top.control(button) != nullptr) {
        m_top.postMessage(WM_COMMAND, MAKEWPARAM(WORD(button), 0), 0);
        return true;
    }
    if (vk == 0) return false;
    setHeldModifiers(modifiers);
    m_top.owner().SendMessage(WM_KEYDOWN, vk, MAKELPARAM(1, autoRepeat ? WORD(KF_REPEAT) : 0));
    return true;
}

bool InputRouter::keyUp(UINT vk, bool autoRepeat, UINT modifiers) {
    if (autoRepeat || !takesInput()) return true;
    if (vk == 0) return false;
    setHeldModifiers(modifiers);
    m_top.owner().SendMessage(WM_KEYUP, vk, MAKELPARAM(1, WORD(KF_UP | KF_REPEAT)));
    return true;
}

// A mouse wheel turns in notches; a touchpad sends many small steps, which reach the window only
// as they add up to whole notches. A turn the other way starts the count afresh, so that a
// wobble of the fingers never takes back most of a notch.
void InputRouter::wheel(QPoint p, int angleDelta, UINT modifiers) {
    if (!takesInput() || angleDelta == 0) return;
    if (m_wheel != 0 && (angleDelta > 0) != (m_wheel > 0)) m_wheel = 0;
    m_wheel += angleDelta;
    // A notch count that the message's 16-bit delta holds.
    constexpr int kMaxNotches = 0x7FFF / WHEEL_DELTA;
    const int notches = std::clamp(m_wheel / WHEEL_DELTA, -kMaxNotches, kMaxNotches);
    if (notches == 0) return;
    m_wheel -= notches * WHEEL_DELTA;
    setHeldModifiers(modifiers);
    const QPoint client = p - m_top.clientOrigin();
    const int zoom = m_top.zoom();
    m_top.owner().SendMessage(
        WM_MOUSEWHEEL, MAKEWPARAM(WORD(modifiers), WORD(std::int16_t(notches * WHEEL_DELTA))),
        MAKELPARAM(WORD(client.x() / zoom), WORD(client.y() / zoom)));
}

void InputRouter::closeRequested() {
    // The window ends only through its own WM_CLOSE handling, and a window without the done
    // button not by its close box at all.
    if (takesInput() && m_top.hasDoneButton()) m_top.postMessage(WM_CLOSE, 0, 0);
}

}  // namespace ui_detail
