// Ellipses: the fill from its rows, the outline, one pixel wide or stroked, from the same walk, and
// the two in one colour as one region.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/gdi/EllipseRows.h"
#include "platform/gdi/EllipseWalk.h"
#include "platform/gdi/Raster.h"

namespace raster {

namespace {

// Visits the first-quadrant points of the w x h outline as offsets (px, py) from the box's
// bottom-left corner, upwards, from the right middle to the top; each is adjacent to the last.
// They are the points of the walk that gives the region its rows, so outline and fill agree.
template <typename Visit>
void EllipseQuadrant(i64 w, i64 h, Visit&& visit) {
    for (EllipseWalk walk(w, h); walk.inQuadrant(); walk.step())
        visit(w - 1 - walk.inset(), walk.row());
}

struct Point {
    i64 x;
    i64 y;
};

// Where the quadrant's points and their mirror images lie on the surface.
struct Placement {
    i64 l, t, w, h;
    Point at(i64 px, i64 py) const { return Point{l + px, t + h - 1 - py}; }
    Point mirrorX(Point q) const { return Point{2 * l + w - 1 - q.x, q.y}; }
    Point mirrorY(Point q) const { return Point{q.x, 2 * t + h - 1 - q.y}; }
    Point mirrorXY(Point q) const { return mirrorY(mirrorX(q)); }
};

void Plot(Surface& s, CRect clip, Point q, Pixel p) {
    if (q.x >= clip.left && q.x < clip.right && q.y >= clip.top && q.y < clip.bottom)
        s.row(int(q.y))[q.x] = p;
}

}  // namespace

void EllipseFill(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, Pixel p) {
    const i64 top = std::max<i64>(t, clip.top);
    const i64 bottom = std::min<i64>(t + h, clip.bottom);
    if (top >= bottom) return;
    if (w == h && w <= kTabledCircle) {
        const Insets& insets = CircleInsets(w);
        for (i64 y = top; y < bottom; ++y) {
            const i64 inset = insets[std::size_t(y - t)];
            Span(s, clip, y, l + inset, l + w - inset, p);
        }
        return;
    }
    const EllipseRows rows(w, h, top - t, bottom - t);
    for (i64 y = top; y < bottom; ++y) {
        const i64 inset = rows.inset(y - t);
        Span(s, clip, y, l + inset, l + w - inset, p);
    }
}

namespace {

// The pixels of a small circle's fill and outline, one run [left, right) from the box's left per
// row (a property test checks that no row has two), worked out by drawing both: the ends of pen
// strokes are such dots.
using CircleRuns = std::array<std::pair<i64, i64>, kTabledCircle>;

CircleRuns MakeCircleRuns(i64 d) {
    CircleRuns runs{};
    Surface box{int(d), int(d)};  // white
    const CRect all{0, 0, int(d), int(d)};
    constexpr Pixel kSet = 0xFF000000u;
    EllipseFill(box, all, 0, 0, d, d, kSet);
    EllipseOutline(box, all, 0, 0, d, d, kSet);
    for (int y = 0; y < d; ++y) {
        const Pixel* row = box.row(y);
        const Pixel* first = std::find(row, row + d, kSet);
        const Pixel* last =
            std::find(std::reverse_iterator(row + d), std::reverse_iterator(first), kSet).base();
        runs[std::size_t(y)] = {first - row, last - row};
    }
    return runs;
}

const CircleRuns& TabledCircleRuns(i64 d) {
    static const std::array<CircleRuns, kTabledCircle + 1> table = [] {
        std::array<CircleRuns, kTabledCircle + 1> circles;
        for (i64 d = 0; d <= kTabledCircle; ++d) circles[std::size_t(d)] = MakeCircleRuns(d);
        return circles;
    }();
    return table[std::size_t(d)];
}

}  // namespace

void EllipseRegion(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, Pixel p) {
    if (w != h || w > kTabledCircle) {
        EllipseFill(s, clip, l, t, w, h, p);
        EllipseOutline(s, clip, l, t, w, h, p);
        return;
    }
    const CircleRuns& runs = TabledCircleRuns(w);
    const i64 top = std::max<i64>(t, clip.top);
    const i64 bottom = std::min<i64>(t + h, clip.bottom);
    for (i64 y = top; y < bottom; ++y) {
        const auto [from, to] = runs[std::size_t(y - t)];
        RowSpan(s.row(int(y)), clip, l + from, l + to, p);
    }
}

void EllipseOutline(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, Pixel p) {
    // Consecutive points are adjacent, so the one-pixel path is just its points.
    const Placement box{l, t, w, h};
    EllipseQuadrant(w, h, [&](i64 px, i64 py) {
        const Point q = box.at(px, py);
        for (const Point& m : {q, box.mirrorX(q), box.mirrorY(q), box.mirrorXY(q)})
            Plot(s, clip, m, p);
    });
}

void EllipseOutline(Surface& s, CRect clip, i64 l, i64 t, i64 w, i64 h, const WidePen& pen) {
    // The path runs through the first quadrant from the right middle to the top, on through the
    // mirrored quadrants anticlockwise on screen; every point gets the pen's disc and every step
    // a body in the direction the path walks it (a body is not symmetric in its ends).
    const Placement box{l, t, w, h};
    auto body = [&](Point from, Point to) { pen.Body(s, clip, from.x, from.y, to.x, to.y); };
    std::optional<Point> first, last;
    EllipseQuadrant(w, h, [&](i64 px, i64 py) {
        const Point q = box.at(px, py);
        for (const Point& m : {q, box.mirrorX(q), box.mirrorY(q), box.mirrorXY(q)})
            pen.Disc(s, clip, m.x, m.y);
        if (last) {
            const Point p = *last;
            body(p, q);
            body(box.mirrorX(q), box.mirrorX(p));
            body(box.mirrorXY(p), box.mirrorXY(q));
            body(box.mirrorY(q), box.mirrorY(p));
        } else {
            first = q;
        }
        last = q;
    });
    if (!first) return;
    // The steps between quadrants: top, left, bottom, and back to the start.
    body(*last, box.mirrorX(*last));
    body(box.mirrorX(*first), box.mirrorXY(*first));
    body(box.mirrorXY(*last), box.mirrorY(*last));
    body(box.mirrorY(*first), *first);
}

}  // namespace raster
