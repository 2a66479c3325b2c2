// The elliptic region's rows from the ellipse's midpoint walk. Only the rows a caller asks for are
// kept, so a box far larger than the surface costs its walk and no memory.
#include "platform/gdi/EllipseRows.h"

#include <algorithm>
#include <array>

#include "platform/gdi/EllipseWalk.h"

namespace raster {

EllipseRows::EllipseRows(i64 w, i64 h, i64 rowLo, i64 rowHi) : m_width(w), m_height(h) {
    rowLo = std::max<i64>(rowLo, 0);
    rowHi = std::min<i64>(rowHi, h);
    if (rowLo >= rowHi) return;
    // Rows above the middle mirror rows below it; keep the hull of the lower rows needed.
    const i64 mid = h / 2;
    i64 lo = h;
    i64 hi = mid;
    if (rowHi > mid) {
        lo = std::max(rowLo, mid);
        hi = rowHi;
    }
    if (rowLo < mid) {
        const i64 upperHi = std::min(rowHi, mid);
        lo = std::min(lo, h - upperHi);
        hi = std::max(hi, h - rowLo);
    }
    m_lo = lo;
    m_insets.assign(std::size_t(hi - lo), w);

    // Each row keeps the inset at which the walk reaches it; rows it never reaches are empty.
    EllipseWalk walk(w, h);
    auto record = [&] {
        if (walk.row() >= lo && walk.row() < hi)
            m_insets[std::size_t(walk.row() - lo)] = walk.inset();
    };
    record();
    while (walk.inQuadrant() && walk.row() < hi) {
        if (walk.step()) record();
    }
}

const Insets& CircleInsets(i64 d) {
    static const std::array<Insets, kTabledCircle + 1> table = [] {
        std::array<Insets, kTabledCircle + 1> circles;
        for (i64 w = 0; w <= kTabledCircle; ++w) {
            const EllipseRows rows(w, w, 0, w);
            Insets& insets = circles[std::size_t(w)];
            insets.assign(std::size_t(w), 0);
            for (i64 i = 0; i < w; ++i) insets[std::size_t(i)] = rows.inset(i);
        }
        return circles;
    }();
    return table[std::size_t(d)];
}

}  // namespace raster
