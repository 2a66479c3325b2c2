// A solid brush, or the stock null brush that fills nothing.
#pragma once

#include "platform/gdi/GdiTypes.h"

class CBrush {
  public:
    explicit CBrush(COLORREF color) : m_style(BS_SOLID), m_color(color) {}
    virtual ~CBrush() = default;

    UINT style() const { return m_style; }
    COLORREF color() const { return m_color; }
    bool isNull() const { return m_style == BS_NULL; }

    // Stock objects, shared and never deleted.
    static CBrush* NullBrush();
    static CBrush* WhiteBrush();

  private:
    struct NullTag {};
    explicit CBrush(NullTag) : m_style(BS_NULL), m_color(0) {}
    UINT m_style;
    COLORREF m_color;
};
