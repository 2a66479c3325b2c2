// Pixel loops of the drawing layer. Every function takes a clip rectangle that the caller has
// already cut to the surface (or a rectangle wholly inside it) and sets only pixels inside it;
// shapes are rasterised in their own coordinates so that clipping never moves a pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/Arith.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

namespace raster {

// Callers must clip: rect lies inside the surface.
void FillRect(Surface& s, const CRect& rect, Pixel p);
// Callers must clip: dst lies inside dstSurface and (sx, sy) + dst's size inside src. The two may
// be one surface with overlapping blocks; the result is as if copied through a temporary.
void CopyRect(Surface& dstSurface, const CRect& dst, const Surface& src, int sx, int sy);
// As CopyRect, but source pixels equal to key leave the target pixel as it was.
void KeyCopyRect(Surface& dstSurface, const CRect& dst, const Surface& src, int sx, int sy,
                 Pixel key);

// The part of [x0, x1) on row y that lies inside clip.
void Span(Surface& s, const CRect& clip, i64 y, i64 x0, i64 x1, Pixel p);
// The box [l, r) x [t, b) cut to clip.
void Box(Surface& s, const CRect& clip, i64 l, i64 t, i64 r, i64 b, Pixel p);

// A one-pixel line from (x0, y0) to (x1, y1), the end point left out.
void ThinLine(Surface& s, const CRect& clip, i64 x0, i64 y0, i64 x1, i64 y1, Pixel p);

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

// The elliptic region of the box [l, l + w) x [t, t + h).
void EllipseFill(Surface& s, const CRect& clip, i64 l, i64 t, i64 w, i64 h, Pixel p);

// A round-ended stroke of a geometric pen, as regions: the pen's disc and the line bodies.
class WidePen {
  public:
    WidePen(int width, Pixel p);
    int width() const { return m_width; }
    // The disc centred on (x, y).
    void Disc(Surface& s, const CRect& clip, i64 x, i64 y) const;
    // The body between two points, without the end discs.
    void Body(Surface& s, const CRect& clip, i64 x0, i64 y0, i64 x1, i64 y1) const;
    // Disc, body, disc.
    void Line(Surface& s, const CRect& clip, i64 x0, i64 y0, i64 x1, i64 y1) const;

  private:
    int m_width;
    Pixel m_pixel;
    std::vector<i64> m_discInsets;  // one per disc row
};

// Visits the first-quadrant points of the w x h ellipse outline, as (px, py) offsets from the
// box's bottom-left corner measured upwards; each point is adjacent to the one before.
// Integer midpoint ellipse with the error terms of the fill, so outline and fill agree.
template <typename Visit>
void EllipseQuadrant(i64 w, i64 h, Visit&& visit) {
    const i128 a = w - 1;
    const i128 b = h - 1;
    const i128 bigA = 8 * a * a;
    const i128 bigB = 8 * b * b;
    i128 dx = 4 * b * b * (1 - a);
    i128 dy = 4 * a * a * (1 + b % 2);
    i128 err = dx + dy + a * a * (b % 2);
    i64 px = w - 1;
    i64 py = h / 2;
    while (px >= w / 2) {
        visit(px, py);
        const i128 e2 = 2 * err;
        if (e2 >= dx) {
            --px;
            dx += bigB;
            err += dx;
        }
        if (e2 <= dy) {
            ++py;
            dy += bigA;
            err += dy;
        }
    }
}

}  // namespace raster
