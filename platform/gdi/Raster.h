// Pixel loops of the drawing layer. Every function takes a clip rectangle that the caller has
// already cut to the surface (or a rectangle wholly inside it) and sets only pixels inside it;
// shapes are rasterised in their own coordinates so that clipping never moves a pixel.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/gdi/Arith.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/WidePen.h"

namespace raster {

// Callers must clip: rect lies inside the surface.
void FillRect(Surface& s, const CRect& rect, Pixel p);
// Callers must clip: dst lies inside dstSurface and (sx, sy) + dst's size inside src. The two may
// be one surface with overlapping blocks; the result is as if copied through a temporary.
void CopyRect(Surface& dstSurface, const CRect& dst, const Surface& src, int sx, int sy);
// As CopyRect, but source pixels equal to key leave the target pixel as it was.
void KeyCopyRect(Surface& dstSurface, const CRect& dst, const Surface& src, int sx, int sy,
                 Pixel key);
// Callers must clip: rect lies inside all three surfaces, and dst is neither of the others. Each
// pixel of rect becomes src's, or backdrop's where src's equals key.
void KeyOverRect(Surface& dst, const CRect& rect, const Surface& src, const Surface& backdrop,
                 Pixel key);

// n pixels from d on. The rows of pens and dots are a few pixels long: two runs of four that
// overlap cover four to eight pixels without a loop whose length the branch predictor must guess.
inline void FillRun(Pixel* d, i64 n, Pixel p) {
    if (n >= 4 && n <= 8) {
        const Pixel four[4] = {p, p, p, p};
        std::memcpy(d, four, sizeof four);
        std::memcpy(d + n - 4, four, sizeof four);
        return;
    }
    std::fill_n(d, n, p);
}

// The part of [x0, x1) of a row of the surface that lies inside clip's columns.
inline void RowSpan(Pixel* row, CRect clip, i64 x0, i64 x1, Pixel p) {
    const i64 l = std::max<i64>(x0, clip.left);
    const i64 r = std::min<i64>(x1, clip.right);
    if (l < r) FillRun(row + l, r - l, p);
}

// The part of [x0, x1) on row y that lies inside clip. Inline, since pens and dots call it once
// a row for rows of a few pixels.
inline void Span(Surface& s, CRect clip, i64 y, i64 x0, i64 x1, Pixel p) {
    if (y >= clip.top && y < clip.bottom) RowSpan(s.row(int(y)), clip, x0, x1, p);
}

// The box [l, r) x [t, b) cut to clip.
void Box(Surface& s, CRect clip, i64 l, i64 t, i64 r, i64 b, Pixel p);

// A one-pixel line from (x0, y0) to (x1, y1), the end point left out.
void ThinLine(Surface& s, CRect clip, i64 x0, i64 y0, i64 x1, i64 y1, Pixel p);

// The elliptic region of the box [l, l + w) x [t, t + h).
void EllipseFill(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, Pixel p);

// The elliptic region and its one-pixel outline in one colour: the pixels of EllipseFill and then
// EllipseOutline.
void EllipseRegion(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, Pixel p);

// The outline of the w x h ellipse in the box at (l, t): the closed path through its midpoint
// points, one pixel wide or stroked with a wide pen.
void EllipseOutline(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, Pixel p);
void EllipseOutline(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, const WidePen& pen);

// The frame of the box [l, r) x [t, b): the closed path through its corner pixels, one pixel
// wide or stroked with a wide pen (centred on the path, round at the corners).
void Frame(Surface& s, CRect clip, i64 l, i64 t, i64 r, i64 b, Pixel p);
void Frame(Surface& s, CRect clip, i64 l, i64 t, i64 r, i64 b, const WidePen& pen);

}  // namespace raster
