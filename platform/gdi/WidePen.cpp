// Geometric pens: a stroke is the union of the pen's disc at every point it joins and a body
// per segment, each filled as a region (spans [left edge, right edge), last scanline excluded).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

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

// A side of a polygon walked down the scanlines from `first` on. Its x on scanline y is
// hi.x + ceil((y - hi.y) * ex / ey), kept as a floor and a remainder in [0, ey), so that the next
// scanline costs two adds and a compare where the closed form costs a division.
class Side {
  public:
    Side() = default;
    // hi is the upper end of the side, lo the lower one; hi.y <= first < lo.y.
    Side(const Pt& hi, const Pt& lo, i64 first) : m_ey(lo.y - hi.y) {
        const i128 ex = lo.x - hi.x;
        const i128 step = FloorDiv(ex, m_ey);
        m_stepFloor = i64(step);
        m_stepRem = i64(ex - step * m_ey);
        m_floor = hi.x;
        m_rem = 0;
        if (first > hi.y) {  // cut by the clip
            const i128 offset = i128(first - hi.y) * ex;
            const i128 whole = FloorDiv(offset, m_ey);
            m_floor = i64(hi.x + whole);
            m_rem = i64(offset - whole * m_ey);
        }
    }
    i64 x() const { return m_floor + (m_rem != 0 ? 1 : 0); }
    void next() {
        m_rem += m_stepRem;
        const bool carry = m_rem >= m_ey;
        m_rem -= carry ? m_ey : 0;
        m_floor += m_stepFloor + (carry ? 1 : 0);
    }

  private:
    i64 m_ey = 1;  // the side's height, above 0
    i64 m_floor = 0, m_rem = 0;
    i64 m_stepFloor = 0, m_stepRem = 0;
};

// One way round a convex quadrilateral from a topmost corner down to a bottommost one: the sides
// it passes, walked a scanline at a time (horizontal ones are passed over at once).
class Chain {
  public:
    // From corner `top`, going `turn` corners on at each (1 forwards, 3 backwards), from scanline
    // y on; y lies above the bottom corner.
    Chain(const std::array<Pt, 4>& pts, std::size_t top, std::size_t turn, i64 y)
        : m_pts(pts), m_at(top), m_turn(turn) {
        Enter(y);
    }
    i64 x() const { return m_side.x(); }
    // On to scanline y, the one after the last, still above the bottom corner.
    void next(i64 y) {
        m_side.next();
        if (y >= m_sideEnd) Enter(y);
    }

  private:
    const Pt& lower() const { return m_pts[(m_at + m_turn) % 4]; }
    void Enter(i64 y) {
        while (y >= lower().y) m_at = (m_at + m_turn) % 4;
        m_side = Side(m_pts[m_at], lower(), y);
        m_sideEnd = lower().y;
    }

    const std::array<Pt, 4>& m_pts;
    std::size_t m_at;
    std::size_t m_turn;
    Side m_side;
    i64 m_sideEnd = 0;  // the first scanline past the side
};

// The parallelogram a, b, c, d (b - a == c - d), the body of a wide line, filled as the desktop
// fills polygons: on each scanline from its top to its bottom (excluded), the pixels from one
// crossing of its outline to the next (excluded), each the ceiling of the exact x. It is convex:
// a scanline crosses it twice, once on each way round from its top corner to its bottom one. A
// flat one has no inside: even-odd crosses all its sides at one x.
void FillParallelogram(Surface& s, CRect clip, const std::array<Pt, 4>& pts, Pixel p) {
    std::size_t topCorner = 0;
    i64 bottom = pts[0].y;
    i128 area2 = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % 4];
        if (a.y < pts[topCorner].y) topCorner = i;
        bottom = std::max(bottom, a.y);
        area2 += i128(a.x) * b.y - i128(b.x) * a.y;
    }
    const i64 top = std::max<i64>(pts[topCorner].y, clip.top);
    bottom = std::min<i64>(bottom, clip.bottom);
    if (top >= bottom || area2 == 0) return;

    Chain one(pts, topCorner, 1, top);
    Chain other(pts, topCorner, 3, top);
    // The stride is read once: the compiler cannot tell that pixel stores leave it alone.
    const std::size_t stride = std::size_t(s.width());
    Pixel* row = s.row(int(top));
    for (i64 y = top;;) {
        const i64 a = one.x();
        const i64 b = other.x();
        RowSpan(row, clip, std::min(a, b), std::max(a, b), p);
        if (++y == bottom) return;
        row += stride;
        one.next(y);
        other.next(y);
    }
}

// The insets of the disc of a pen of this width, one per row.
Insets DiscInsets(int width) {
    if (width <= kTabledCircle) return CircleInsets(width);
    const EllipseRows rows(width, width, 0, width);
    Insets insets;
    insets.assign(std::size_t(width), 0);
    for (int i = 0; i < width; ++i) insets[std::size_t(i)] = rows.inset(i);
    return insets;
}

}  // namespace

WidePen::WidePen(int width, Pixel p)
    : m_width(width), m_pixel(p), m_discInsets(DiscInsets(width)) {}

void WidePen::Disc(Surface& s, CRect clip, i64 x, i64 y) const {
    const i64 l = x - m_width / 2;
    const i64 t = y - m_width / 2;
    const i64 top = std::max<i64>(t, clip.top);
    const i64 bottom = std::min<i64>(t + m_width, clip.bottom);
    if (top >= bottom || l >= clip.right || l + m_width <= clip.left) return;
    const std::size_t stride = std::size_t(s.width());
    Pixel* row = s.row(int(top));
    for (i64 y = top; y < bottom; ++y, row += stride) {
        const i64 inset = m_discInsets[std::size_t(y - t)];
        RowSpan(row, clip, l + inset, l + m_width - inset, m_pixel);
    }
}

void WidePen::Body(Surface& s, CRect clip, i64 x0, i64 y0, i64 x1, i64 y1) const {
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
    FillParallelogram(s, clip, corners, m_pixel);
}

void WidePen::Line(Surface& s, CRect clip, i64 x0, i64 y0, i64 x1, i64 y1) const {
    Disc(s, clip, x0, y0);
    if (x0 == x1 && y0 == y1) return;
    Disc(s, clip, x1, y1);
    Body(s, clip, x0, y0, x1, y1);
}

}  // namespace raster
