// A solid pen. Width 0 and 1 draw one-pixel lines; wider pens are geometric with round ends.
#pragma once

#include "platform/gdi/GdiTypes.h"

class CPen {
  public:
    CPen(int style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}
    virtual ~CPen() = default;

    int style() const { return m_style; }
    int width() const { return m_width; }
    COLORREF color() const { return m_color; }
    bool isNull() const { return m_style == PS_NULL; }

    // Stock objects, shared and never deleted.
    static CPen* NullPen();
    static CPen* BlackPen();

  private:
    int m_style;
    int m_width;
    COLORREF m_color;
};
