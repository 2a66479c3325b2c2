// The host side of a window: what a CWnd's m_hWnd points at. A top-level window (a dialog's
// screen) or a control inside one. It keeps the handles that stand for it and lets them go when
// it ends.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class CWnd;
class QWidget;

namespace ui_detail {

class TopWindow;

class Window {
  public:
    // top is the top-level window this one belongs to (itself for a top-level window).
    Window(TopWindow* top, int id);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes handle stand for window (or for nothing); false when the handle's class does not
    // fit the window's kind.
    static bool bind(CWnd& handle, Window* window);

    int id() const { return m_id; }
    TopWindow& top() const { return *m_top; }
    // GetParent: a control's dialog, a dialog's parent window (or null).
    virtual CWnd* parentWnd() const;

    // The Qt widget, when the window is one.
    virtual QWidget* widget() const { return nullptr; }

    // Geometry in device pixels: the client rectangle, the rectangle on the device screen, and
    // for controls the place in the parent's client area.
    virtual CRect clientRect() const;
    virtual CRect windowRect() const;
    virtual void move(const CRect& rect);
    virtual void show(bool visible);
    virtual void setText(const std::u16string& text);
    // A repaint of rect (device pixels of the client area; null: all of it) when the loop is
    // idle, and at once.
    virtual void invalidate(const CRect* rect);
    virtual void repaintNow();
    virtual std::u16string text() const;

  protected:
    void setTop(TopWindow* top) { m_top = top; }

  private:
    friend class ::CWnd;
    void attach(CWnd* handle);
    void detach(CWnd* handle);

    TopWindow* m_top;
    int m_id;
    std::vector<CWnd*> m_handles;
};

}  // namespace ui_detail
