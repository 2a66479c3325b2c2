// A window: its event dispatch through the class's event table, its screen (a backing surface of
// the client size that drawing contexts draw on and the host presents at the zoom), timers,
// geometry and text. A CWnd stands either for a window the layer made for it (a dialog) or, as a
// thin handle, for a control of one; m_hWnd is null while it stands for nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"
#include "platform/ui/EventTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTypes.h"

namespace ui_detail {
class Window;
}

class CWnd {
  public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // CWnd's own table is empty; every message it is asked about gets default handling.
    static const EventTable& GetThisEventTable();
    virtual const EventTable& GetEventTable() const { return GetThisEventTable(); }

    // Dispatches now: the most derived table, then its bases, then DefWindowProc. Whatever the
    // handler throws ends there and 0 is returned: a file error is shown in the standard
    // file-error box, any other failure in a box that says why the command could not finish.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Dispatches once the running loop gets to it; dropped if the window is gone by then.
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The screen: a fresh drawing context on the backing surface, null for a window without one
    // (controls draw themselves). ReleaseDC deletes it and presents what it drew (its bounds,
    // GetBoundsRect); neither paints.
    [[nodiscard]] CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    // Asks for one WM_PAINT once the loop is idle; several requests before it make one paint.
    // The layer never erases: the screen keeps its pixels until the paint draws over them, so a
    // window that paints itself whole (from a back buffer) never flickers, whatever bErase says.
    // A control repaints itself, the part lpRect covers (in its client pixels) or all of it.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const CRect* lpRect, BOOL bErase = TRUE);
    // Sends the pending WM_PAINT now, if there is one; a control repaints at once.
    void UpdateWindow();

    // Window timers only: each period brings WM_TIMER with the id until KillTimer. Setting a
    // running id again restarts it. Returns the id, or 0 when there is no window.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, std::nullptr_t lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Client pixels: (0, 0) to the client size. The window rectangle is in device screen
    // pixels; an application window's is the application area (for the note window
    // (0, 26, 240, 294)).
    void GetClientRect(CRect* lpRect) const;
    void GetWindowRect(CRect* lpRect) const;
    // An application window is centred on the desktop, any other over the main window.
    void CenterWindow();
    // For controls: the rectangle in the parent's client pixels. A top-level window keeps its
    // size and place.
    void MoveWindow(const CRect& rect, BOOL bRepaint = TRUE);
    BOOL ShowWindow(int nCmdShow);
    // Takes dwRemove's bits from the window's style and adds dwAdd's (WS_NONAVDONEBUTTON is the
    // one the layer acts on); the window keeps its size on this host whatever nFlags says.
    // FALSE without a window.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void SetWindowText(const std::u16string& text);
    std::u16string GetWindowText() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    // The control with the id in this window, or null.
    CWnd* GetDlgItem(int nID) const;

    // A box owned by this window (see MessageBox.h).
    int MessageBox(const std::u16string& text, const std::u16string& caption = {},
                   UINT type = MB_OK);

    // Ends the window the layer made for this object: WM_DESTROY, then the host window and its
    // controls go. False when there is none (a control's handle only stands for its control).
    virtual BOOL DestroyWindow();

    // The live window this object stands for; null when none. Layer-internal.
    ui_detail::Window* m_hWnd = nullptr;

  protected:
    // The handling a message gets when no table takes it. Nothing, here.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default handling of the message being dispatched; for a handler to end with.
    LRESULT Default();

    // Handlers that only pass the message on to default handling, for tables to name and for
    // derived handlers to end with (CDialog::OnLButtonUp(nFlags, point)).
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnClose();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    void OnDestroy();

    // A handle class says which kind of window it may stand for (DDX_Control checks it).
    virtual bool CanStandFor(const ui_detail::Window& window) const;

    // Makes this object stand for the window, or for none; layer-internal.
    void Attach(ui_detail::Window* window);
    // Takes ownership of a window the layer made for this object.
    void Own(std::unique_ptr<ui_detail::Window> window);

  private:
    friend class ui_detail::Window;

    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<CurrentMessage> m_dispatching;
    std::unique_ptr<ui_detail::Window> m_pOwnWindow;
};
