// The rows of an elliptic region, from the midpoint walk that the outline shares (EllipseWalk);
// those of small circles are worked out once.
#pragma once

#include "platform/gdi/Arith.h"
#include "platform/gdi/Insets.h"

namespace raster {

// Row insets of the w x h elliptic region for the rows [rowLo, rowHi) of its box (indices from 0
// at the box's top): row i covers [left + inset, right - inset). Empty rows report w.
class EllipseRows {
  public:
    EllipseRows(i64 w, i64 h, i64 rowLo, i64 rowHi);
    // Inline: fills and pens ask once a row.
    i64 inset(i64 row) const {
        if (row < 0 || row >= m_height) return m_width;
        const i64 lower = row < m_height / 2 ? m_height - 1 - row : row;
        const i64 at = lower - m_lo;
        if (at < 0 || at >= i64(m_insets.size())) return m_width;
        return m_insets[std::size_t(at)];
    }

  private:
    i64 m_width;
    i64 m_height;
    i64 m_lo = 0;  // first stored row of the lower half
    Insets m_insets;
};

// Circles up to this width are the discs of the pens that strokes use and the dots they end
// with, drawn at every stylus move: their rows are worked out once.
constexpr i64 kTabledCircle = 16;

// The insets of every row of the d x d circle, for d from 0 to kTabledCircle.
const Insets& CircleInsets(i64 d);

}  // namespace raster
