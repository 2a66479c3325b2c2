// The integer midpoint walk of an ellipse's quadrant: the one source of the error terms that both
// the elliptic region's rows and the outline's points come from, so the two agree by construction.
#pragma once

#include "platform/gdi/Arith.h"

namespace raster {

// Walks the quadrant of the w x h ellipse from the end of its middle row outwards, one step at a
// time. A point is an inset (columns in from the box's side) and a row (counted from one edge of
// the box: it starts at the middle row h / 2 and moves towards the other edge). Consecutive points
// are adjacent. Products are 128-bit, so any box that fits in 64 bits walks without overflow.
class EllipseWalk {
  public:
    EllipseWalk(i64 w, i64 h)
        : m_lastInset(w - 1 - w / 2),
          m_bigA(8 * i128(w - 1) * (w - 1)),
          m_bigB(8 * i128(h - 1) * (h - 1)),
          m_dx(4 * i128(h - 1) * (h - 1) * (1 - i128(w - 1))),
          m_dy(4 * i128(w - 1) * (w - 1) * (1 + (h - 1) % 2)),
          m_err(m_dx + m_dy + i128(w - 1) * (w - 1) * ((h - 1) % 2)),
          m_row(h / 2) {}

    i64 inset() const { return m_inset; }
    i64 row() const { return m_row; }
    // Whether the point lies in the quadrant, that is its row of the region is not empty; once it
    // does not, no later point does.
    bool inQuadrant() const { return m_inset <= m_lastInset; }

    // Moves to the next point: inwards, on to the next row, or both. True when the row moved.
    bool step() {
        const i128 e2 = 2 * m_err;
        if (e2 >= m_dx) {
            ++m_inset;
            m_dx += m_bigB;
            m_err += m_dx;
        }
        if (e2 > m_dy) return false;
        ++m_row;
        m_dy += m_bigA;
        m_err += m_dy;
        return true;
    }

  private:
    i64 m_lastInset;
    i128 m_bigA;
    i128 m_bigB;
    i128 m_dx;
    i128 m_dy;
    i128 m_err;
    i64 m_inset = 0;
    i64 m_row;
};

}  // namespace raster
