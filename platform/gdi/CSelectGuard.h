// Selects a pen, brush, font or bitmap into a drawing context for as long as the guard lives, and
// puts back the one it replaced when the guard goes, however the scope is left.
#pragma once

#include "platform/gdi/CDC.h"

template <class Object>
class CSelectGuard {
  public:
    CSelectGuard(CDC& dc, Object* object) : m_dc(dc), m_old(dc.SelectObject(object)) {}
    ~CSelectGuard() {
        // Null: the selection was refused and nothing changed.
        if (m_old != nullptr) m_dc.SelectObject(m_old);
    }
    CSelectGuard(const CSelectGuard&) = delete;
    CSelectGuard& operator=(const CSelectGuard&) = delete;

  private:
    CDC& m_dc;
    Object* m_old;
};
