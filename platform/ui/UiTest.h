// Test hooks. A test drives windows through the layer's real paths only: the Qt events a user
// would cause, delivered into the same handlers, and dialogs driven inside their real modal
// loops. Message boxes are answered through SetMessageBoxAnswerer (MessageBox.h).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeTypes.h"
#include "platform/ui/UiTypes.h"

class CDialog;
class CWnd;

namespace uitest {

// A host application for a test process (once; QT_QPA_PLATFORM decides the platform).
void EnsureApplication();
// The zoom of windows made from now on; 0 goes back to the automatic one (SKRIVO_ZOOM, or the
// largest that fits the desktop).
void SetZoom(int zoom);
int CurrentZoom();
// The desktop settings file (where the zoom the user chose is kept) from now on; a test process
// starts with none, so that nothing is kept.
void SetDesktopSettingsFile(const std::filesystem::path& file);
// Runs what has been posted (paints, posted commands, the host's paints into its backing store)
// until nothing is left.
void ProcessEvents();

// Runs action once, inside the loop of the next modal run of template templateId, as soon as the
// dialog is up (initialised, shown, its first paint delivered). Actions wait in order.
void WhenDialogRuns(unsigned templateId, std::function<void(CDialog&)> action);
// The innermost running modal dialog of the template, or null.
CDialog* FindRunningDialog(unsigned templateId);
// Runs action inside every modal run that has no action of its own waiting, as WhenDialogRuns
// does; an empty function stops that.
void WhenEveryDialogRuns(std::function<void(CDialog&)> action);
// True once EndDialog has ended the dialog's modal run (its loop stops as soon as control is back
// in it), and for a dialog that is not running.
bool RunEnded(CWnd& dialog);

// The real message boxes (those shown while no answerer is set), as the user answers them: action
// runs inside the loop of every box shown from now on, once the box is up (an empty function stops
// that), and PressMessageBoxButton presses IDOK, IDYES or IDNO on the innermost box shown; false
// when no box is shown or it has no such button.
void WhenMessageBoxRuns(std::function<void(const MessageBoxRequest&)> action);
bool PressMessageBoxButton(int button);

// The stylus, as Qt mouse events on the window's host widget. InjectMouse takes host pixels
// relative to the client area's top-left corner (they may lie outside it); InjectStylus takes
// client pixels and hits the top-left host pixel of that client pixel. False when the window has
// no host or a modal dialog above it takes the input.
enum class Stylus { Down, Move, Up };
bool InjectMouse(CWnd& wnd, Stylus action, int hostX, int hostY);
bool InjectStylus(CWnd& wnd, Stylus action, CPoint point);
// A pen tablet's pen, as Qt's tablet events, at the top-left host pixel of a client pixel: the tip
// touching, or with eraserEnd the eraser end.
bool InjectTablet(CWnd& wnd, Stylus action, CPoint point, bool eraserEnd);
// A key press or release, as the host's key event for the virtual key (through the layer's one
// key table), with the modifiers MK_CONTROL and MK_SHIFT held. It goes where the host sends keys:
// the window's host widget, or a list of its command bar while one is open.
bool InjectKey(CWnd& wnd, UINT vk, bool down, UINT modifiers = 0);
// A press and release of the key, as InjectKey; false when the press found no window to take it
// (a press that ends the window has its release dropped).
bool PressKey(CWnd& wnd, UINT vk, UINT modifiers = 0);
// A turn of the mouse wheel over the window's page, in eighths of a degree (a notch is
// WHEEL_DELTA; a touchpad sends smaller steps); positive turns away from the user.
bool InjectWheel(CWnd& wnd, int angleDelta, UINT modifiers = 0);
// The close box of the host window.
bool RequestClose(CWnd& wnd);

// WM_TIMER as the running timer id brings it; false when that timer is not running.
bool FireTimer(CWnd& wnd, UINT_PTR id);
// The period of a running timer in milliseconds, 0 when it is not running.
int TimerInterval(CWnd& wnd, UINT_PTR id);

// The program's handling of the desktop session's end (the signal handlers, the session
// manager's hooks), as the program's entry installs it; and the end of a session undone, so that
// boxes and dialogs open again for the next test.
void InstallSessionEnd();
void ResetSessionEnd();
// The requests to show the window that the program's local socket has taken so far.
int ShowRequestsTaken();

// WM_COMMAND id, dispatched now.
void SendCommand(CWnd& wnd, UINT id);

// Dialog controls, as the user works them. Their notifications are posted to the dialog.
bool PressButton(CWnd& dialog, int id);
bool ChooseComboItem(CWnd& dialog, int id, int index);
bool TypeComboText(CWnd& dialog, int id, const std::u16string& text);
// Drags the slider's knob to the position (its drags and release, as a mouse would).
bool DragSlider(CWnd& dialog, int id, int position);
// Has the control paint itself now, as an uncovering would.
bool RepaintControl(CWnd& dialog, int id);
// What a dialog's combo box shows now, as it stands on the screen: its list and the item shown
// (-1 for none). Nothing when there is no such combo box.
struct ShownCombo {
    std::vector<std::u16string> items;
    int current = -1;
    bool operator==(const ShownCombo&) const = default;
};
std::optional<ShownCombo> ReadShownCombo(CWnd& dialog, int id);

// A dialog's tree, as the user works it: a tap on an item's expand button (which expands or
// collapses it), a tap on its text (which selects it), and a key pressed while the tree has the
// focus. False when the item is not on view (or has no button to tap).
bool TapTreeButton(CWnd& dialog, int id, HTREEITEM item);
bool TapTreeItem(CWnd& dialog, int id, HTREEITEM item);
bool PressTreeKey(CWnd& dialog, int id, UINT vk);
// What the tree shows of an item: an expand button, and the item expanded.
bool TreeItemHasButton(CWnd& dialog, int id, HTREEITEM item);
bool TreeItemIsExpanded(CWnd& dialog, int id, HTREEITEM item);
// How many insertions the tree's widget has taken so far (items go in one batch per parent).
int TreeBatchesShown(CWnd& dialog, int id);

// An application window's bars, as the user taps them.
bool PressTaskBarOk(CWnd& wnd);
bool PressToolBarButton(CWnd& wnd, int index);         // 0 is the leftmost tool bar button
bool ChooseMenuItem(CWnd& wnd, UINT command);          // opens the menu, taps the item
bool ChooseCommandBarComboItem(CWnd& wnd, int index);  // the first combo box of the bar
// Presses the menu's button, drags onto the item and lets go there, in one stroke, as the host's
// window system delivers it (the open menu takes the drag, as it grabs the pointer).
bool DragToMenuItem(CWnd& wnd, UINT command);
// Taps the bar's first combo box and leaves its list open; false when no list opened.
bool OpenCommandBarCombo(CWnd& wnd);
// A menu or list of the bar is open.
bool CommandBarListIsOpen(CWnd& wnd);

// The window's screen as it is now (client size), the number of WM_PAINTs delivered to it, and
// the number of times it was presented.
Surface ReadScreen(CWnd& wnd);
int PaintCount(CWnd& wnd);
int PresentCount(CWnd& wnd);
// What the host window shows (bars included), in host pixels.
Surface GrabHostWindow(CWnd& wnd);
// What the host has been painted with so far, in display pixels: its backing store, the picture
// the platform puts on the desktop. Run ProcessEvents first for the paints to happen.
Surface ReadPresented(CWnd& wnd);
// What presenting the whole window would show now: both bars rendered afresh and the whole
// screen at the zoom, in display pixels.
Surface RenderWholeWindow(CWnd& wnd);
// Display pixels per device pixel: the window's zoom times the screen's pixel ratio.
int DisplayScale(CWnd& wnd);
// The pictures the host window's icon holds, one per size, smallest first: what task bars and
// switchers choose from. Magenta where a picture is transparent.
std::vector<Surface> ReadWindowIcon(CWnd& wnd);

// The windows on the device screen, bottom first, as the screen window stacks them: the
// application window, dialogs, message boxes and open lists, shown or not. rect: device pixels of
// the screen (a message box's, laid out at the zoom, rounded outwards); host: host pixels of the
// screen window.
struct DeviceWindow {
    std::u16string title;
    CRect rect;
    CRect host;
    bool shown = false;
    bool modal = false;
};
std::vector<DeviceWindow> ListDeviceWindows();
// A tap of the desktop's pointer on the screen window at the middle of a device pixel, delivered
// as the window system delivers it: Qt gives it to whatever window shows there. False when there
// is no screen.
bool TapScreen(CPoint device);
// What the screen window shows, in display pixels: its backing store, the picture the platform
// puts on the desktop (run ProcessEvents first); and a window of the list above drawn alone, in
// display pixels, as it paints itself.
Surface ReadScreenWindow();
Surface GrabDeviceWindow(std::size_t index);
// What the screen shows where no window covers it, in device pixels.
Surface ReadScreenBackground();

// Records the paints of a window's host from now on: each as the rectangles of its region, in
// host pixels.
class PaintWatch {
  public:
    explicit PaintWatch(CWnd& wnd);
    ~PaintWatch();
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;
    const std::vector<std::vector<CRect>>& Paints() const;
    void Clear();

  private:
    struct Filter;
    std::unique_ptr<Filter> m_filter;
};

}  // namespace uitest
