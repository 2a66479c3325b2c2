// Where a top-level window's input goes. Only a press that starts on the client area is the
// stylus, and only its moves and release over the client area reach the window (the window does
// not capture the stylus); presses on the bars work the bars' buttons, and a press that opens a
// list of the command bar drags on in the list. Keys reach the window as
// WM_KEYDOWN and WM_KEYUP with the modifiers held for GetKeyState, a dialog's Enter and Escape
// work its OK and Cancel buttons, and the wheel turns in whole notches (WM_MOUSEWHEEL). None
// of it while a modal window above this one takes the input, or after this one's run ended.
#pragma once

#include <QPoint>

#include "platform/ui/UiTypes.h"

namespace ui_detail {

class TopWindow;

class InputRouter {
  public:
    explicit InputRouter(TopWindow& top) : m_top(top) {}

    // Host pixels of the widget. The mouse's left button and the pen touching the page follow
    // the same rules; eraser is MK_ERASER for a stroke of a pen's eraser end, else 0.
    void press(QPoint p, UINT eraser);
    void move(QPoint p);
    void release(QPoint p);
    bool stylusHeld() const { return m_press != Press::None; }

    // vk: the device's virtual key, 0 for a host key it has none for; modifiers: MK_CONTROL and
    // MK_SHIFT. False when the key is not the window's, for the host to handle.
    bool keyDown(UINT vk, bool autoRepeat, UINT modifiers);
    bool keyUp(UINT vk, bool autoRepeat, UINT modifiers);
    // A turn of the wheel over host pixel p, in eighths of a degree (a notch is WHEEL_DELTA).
    void wheel(QPoint p, int angleDelta, UINT modifiers);
    // The host's close box.
    void closeRequested();

  private:
    enum class Press { None, Client, TaskBarOk, CommandBar, List };

    bool takesInput() const;
    QPoint barPoint(QPoint p, int barTop) const;
    bool onOk(QPoint p) const;
    void showOkPressed(bool pressed);
    // A move or the release of the press that opened a list, given to the list.
    void passToList(bool release, QPoint p);

    TopWindow& m_top;
    Press m_press = Press::None;
    UINT m_eraser = 0;
    // The wheel's turn not yet sent, in eighths of a degree.
    int m_wheel = 0;
};

}  // namespace ui_detail
