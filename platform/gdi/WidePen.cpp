// Geometric pens: a stroke is the union of the pen's disc at every point it joins and a body
// per segment, each filled as a region (spans [left edge, right edge), last scanline excluded).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/EllipseRows.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/WidePen.h"

namespace raster {

namespace {

struct Pt {
    i64 x;
    i64 y;
};

// Desktop rounding: half away from zero (the values here are never negative).
i64 RoundHalfUp(double v) {
    return i64(std::floor(v + 0.5));
}

// Even-odd fill of a small polygon; an edge's x on a scanline is the ceiling of its exact x.
template <std::size_t N>
void FillPolygon(Surface& s, const CRect& clip, const std::array<Pt, N>& pts, Pixel p) {
    i64 top = pts[0].y;
    i64 bottom = pts[0].y;
    for (const Pt& q : pts) {
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    top = std::max<i64>(top, clip.top);
    bottom = std::min<i64>(bottom, clip.bottom);
    for (i64 y = top; y < bottom; ++y) {
        std::array<i64, N> xs{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const Pt& a = pts[i];
            const Pt& b = pts[(i + 1) % N];
            if (a.y == b.y) continue;
            const Pt& hi = a.y < b.y ? a : b;
            const Pt& lo = a.y < b.y ? b : a;
            if (y < hi.y || y >= lo.y) continue;
            xs[n++] = i64(hi.x + CeilDiv(i128(y - hi.y) * (lo.x - hi.x), lo.y - hi.y));
        }
        std::sort(xs.begin(), xs.begin() + n);
        for (std::size_t i = 0; i + 1 < n; i += 2) Span(s, clip, y, xs[i], xs[i + 1], p);
    }
}

}  // namespace

WidePen::WidePen(int width, Pixel p) : m_width(width), m_pixel(p) {
    const EllipseRows rows(width, width, 0, width);
    m_discInsets.resize(std::size_t(width));
    for (int i = 0; i < width; ++i) m_discInsets[std::size_t(i)] = rows.inset(i);
}

void WidePen::Disc(Surface& s, const CRect& clip, i64 x, i64 y) const {
    const i64 l = x - m_width / 2;
    const i64 t = y - m_width / 2;
    const i64 top = std::max<i64>(t, clip.top);
    const i64 bottom = std::min<i64>(t + m_width, clip.bottom);
    if (top >= bottom || l >= clip.right || l + m_width <= clip.left) return;
    for (i64 row = top; row < bottom; ++row) {
        const i64 inset = m_discInsets[std::size_t(row - t)];
        Span(s, clip, row, l + inset, l + m_width - inset, m_pixel);
    }
}

void WidePen::Body(Surface& s, const CRect& clip, i64 x0, i64 y0, i64 x1, i64 y1) const {
    const i64 dx = x1 - x0;
    const i64 dy = y1 - y0;
    const i64 half = m_width / 2;
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        Box(s, clip, std::min(x0, x1), y0 - half, std::max(x0, x1), y0 - half + m_width, m_pixel);
        return;
    }
    if (dx == 0) {
        Box(s, clip, x0 - half, std::min(y0, y1), x0 - half + m_width, std::max(y0, y1), m_pixel);
        return;
    }
    const double len = std::hypot(double(dx), double(dy));
    const double wx = double(m_width) * double(std::llabs(dy)) / len;
    const double wy = double(m_width) * double(std::llabs(dx)) / len;
    Pt narrow{RoundHalfUp(wx / 2), RoundHalfUp(wy / 2)};
    Pt wide{RoundHalfUp((wx + 1) / 2), RoundHalfUp((wy + 1) / 2)};
    if (dx < 0) {
        narrow.y = -narrow.y;
        wide.y = -wide.y;
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        narrow.x = -narrow.x;
        wide.x = -wide.x;
    }
    const std::array<Pt, 4> corners{Pt{x0 - narrow.x, y0 + narrow.y}, Pt{x0 + wide.x, y0 - wide.y},
                                    Pt{x1 + wide.x, y1 - wide.y}, Pt{x1 - narrow.x, y1 + narrow.y}};
    FillPolygon(s, clip, corners, m_pixel);
}

void WidePen::Line(Surface& s, const CRect& clip, i64 x0, i64 y0, i64 x1, i64 y1) const {
    Disc(s, clip, x0, y0);
    if (x0 == x1 && y0 == y1) return;
    Disc(s, clip, x1, y1);
    Body(s, clip, x0, y0, x1, y1);
}

}  // namespace raster
