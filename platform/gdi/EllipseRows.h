// The rows of an elliptic region, from the integer midpoint walk that the outline shares.
#pragma once

#include <vector>

#include "platform/gdi/Arith.h"

namespace raster {

// Row insets of the w x h elliptic region for the rows [rowLo, rowHi) of its box (indices from 0
// at the box's top): row i covers [left + inset, right - inset). Empty rows report w.
class EllipseRows {
  public:
    EllipseRows(i64 w, i64 h, i64 rowLo, i64 rowHi);
    i64 inset(i64 row) const;

  private:
    i64 m_width;
    i64 m_height;
    i64 m_lo = 0;  // first stored row of the lower half
    std::vector<i64> m_insets;
};

}  // namespace raster
