// The drawing context: selection state, and every primitive clipped once to the surface before
// the raster loops run.
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/gdi/BlockClip.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/TextRenderer.h"

namespace {

using raster::i64;

// Turns drawing calls into raster work on the selected surface. Shapes are put in order in 64
// bits, their area is reported to Touch, and they go to the raster functions unclipped, together
// with the surface's bounds as the clip. Block copies are instead cut beforehand by PlanBlit, and
// text reports the bounds it drew. Pens, brushes and bitmaps are held as plain pointers and read
// at the time of each call, so they must outlive their selection.
constexpr BOOL kDone = 1;
constexpr BOOL kFailed = 0;

// Real GDIs refuse coordinates far beyond this; the midpoint walks of larger ellipses and pens
// would take seconds, so such calls fail and draw nothing.
constexpr i64 kMaxWalk = i64(1) << 20;

CRect Bounds(const Surface& s) {
    return CRect{0, 0, s.width(), s.height()};
}

// Width 0 is one pixel; a negative width counts by its size.
int PenWidth(const CPen& pen) {
    // INT_MIN has no positive counterpart in int, so abs would overflow; INT_MAX stands in and is
    // then refused by the kMaxWalk checks.
    const int w = pen.width();
    return w == INT_MIN ? INT_MAX : std::max(std::abs(w), 1);
}

// How far a stroke of the pen may reach outside the path it follows: a wide pen's discs and bodies
// lie within half its width, less one pixel for the rounding of even widths.
i64 Reach(const CPen& pen) {
    const int width = pen.isNull() ? 1 : PenWidth(pen);
    // A pen of width 5 reaches 5 / 2 + 1 = 3 pixels; a one-pixel pen stays on its path and adds
    // nothing.
    return width == 1 ? 0 : i64(width) / 2 + 1;
}

// A negative size extends from the given edge back over it: at + size + 1 .. at + 1.
void SortExtent(i64 at, i64 size, i64& lo, i64& hi) {
    // With at = 10 and size = -3 this gives 8 to 11, so pixels 8, 9 and 10: three of them, ending
    // on the given edge. Size 0 gives an empty range.
    lo = size < 0 ? at + size + 1 : at;
    hi = size < 0 ? at + 1 : at + size;
}

}  // namespace

bool CDC::CreateCompatibleDC(CDC* /*ref*/) {
    // Any earlier surface is dropped, including one passed to the constructor, so a bitmap must be
    // selected before drawing.
    DeleteDC();
    return true;
}

void CDC::DeleteDC() {
    // Nothing is deleted, because the context owns none of these objects. Pen, brush and font go
    // back to stock ones rather than null, since the drawing calls use them without a null check.
    m_surface = nullptr;
    m_bitmap = nullptr;
    m_pen = CPen::BlackPen();
    m_brush = CBrush::WhiteBrush();
    m_font = CFont::SystemFont();
    m_textColor = RGB(0, 0, 0);
    m_bkColor = RGB(255, 255, 255);
    m_bkMode = OPAQUE;
    m_position = CPoint{};
    m_bounds = CRect{};
}

void CDC::Touch(i64 l, i64 t, i64 r, i64 b) {
    if (!m_surface) return;
    // The cut to the surface comes before the narrowing to int below, so far-off 64-bit
    // coordinates cannot wrap.
    l = std::max<i64>(l, 0);
    t = std::max<i64>(t, 0);
    r = std::min<i64>(r, m_surface->width());
    b = std::min<i64>(b, m_surface->height());
    if (l >= r || t >= b) return;
    // An empty box is replaced, not united: its zero corner would otherwise pull the bounds to the
    // origin, so that a first block at 50 to 60 would be recorded as 0 to 60.
    if (m_bounds.IsRectEmpty()) {
        m_bounds = CRect{int(l), int(t), int(r), int(b)};
        return;
    }
    m_bounds.left = std::min(m_bounds.left, int(l));
    m_bounds.top = std::min(m_bounds.top, int(t));
    m_bounds.right = std::max(m_bounds.right, int(r));
    m_bounds.bottom = std::max(m_bounds.bottom, int(b));
}

UINT CDC::GetBoundsRect(CRect* lpRectBounds, UINT flags) {
    // Copied before the reset, so the rectangle handed out and the return value both describe the
    // state before it.
    const CRect bounds = m_bounds;
    if (lpRectBounds) *lpRectBounds = bounds;
    if (flags & DCB_RESET) m_bounds = CRect{};
    return bounds.IsRectEmpty() ? DCB_RESET : DCB_SET;
}

CPen* CDC::SelectObject(CPen* pen) {
    // Null is refused and leaves the selection as it was, which keeps m_pen non-null for the
    // drawing calls. The brush and font overloads keep the same rule.
    if (!pen) return nullptr;
    return std::exchange(m_pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush) return nullptr;
    return std::exchange(m_brush, brush);
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font) return nullptr;
    return std::exchange(m_font, font);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (!bitmap || !bitmap->surface()) return nullptr;
    // The surface pointer is cached, so the bitmap must not be recreated or emptied while it is
    // selected here.
    m_surface = bitmap->surface();
    // Null also comes back on success when no bitmap was selected before, so it does not by itself
    // mean refusal.
    return std::exchange(m_bitmap, bitmap);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_textColor, color);
}
COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_bkColor, color);
}
int CDC::SetBkMode(int mode) {
    return std::exchange(m_bkMode, mode);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (!m_surface || !m_surface->contains(x, y)) return COLORREF(-1);
    m_surface->row(y)[x] = ToPixel(color);
    Touch(x, y, i64(x) + 1, i64(y) + 1);
    // The top byte is cleared, so a colour that was set cannot be mistaken for the failure value.
    return color & 0x00FFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_surface || !m_surface->contains(x, y)) return COLORREF(-1);
    return ToColorRef(m_surface->at(x, y));
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_position, CPoint{x, y});
}

BOOL CDC::LineTo(int x, int y) {
    // The position moves first, so it advances even when the line is refused or the pen is null.
    const CPoint from = std::exchange(m_position, CPoint{x, y});
    if (!m_surface) return kFailed;
    if (m_pen->isNull()) return kDone;
    const CRect clip = Bounds(*m_surface);
    const Pixel p = ToPixel(m_pen->color());
    const int width = PenWidth(*m_pen);
    // Checked before Touch, so a refused line leaves the bounds alone.
    if (width > kMaxWalk) return kFailed;
    const i64 reach = Reach(*m_pen);
    // The + 1 makes the right and bottom edges exclusive: a thin line from x = 10 to x = 4 is
    // recorded as 4 to 11.
    Touch(std::min<i64>(from.x, x) - reach, std::min<i64>(from.y, y) - reach,
          std::max<i64>(from.x, x) + 1 + reach, std::max<i64>(from.y, y) + 1 + reach);
    if (width == 1) {
        raster::ThinLine(*m_surface, clip, from.x, from.y, x, y, p);
        return kDone;
    }
    raster::WidePen(width, p).Line(*m_surface, clip, from.x, from.y, x, y);
    return kDone;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (!m_surface) return kFailed;
    // Corners may come in either order. They are widened to 64 bits so that later sums with the
    // pen's reach cannot overflow.
    const i64 l = std::min(left, right), r = std::max(left, right);
    const i64 t = std::min(top, bottom), b = std::max(top, bottom);
    if (l == r || t == b) return kDone;
    Surface& s = *m_surface;
    const CRect clip = Bounds(s);
    const Pixel fill = ToPixel(m_brush->color());
    // A null pen's own width is ignored, so it cannot cause a refusal.
    const int width = m_pen->isNull() ? 1 : PenWidth(*m_pen);
    if (width > kMaxWalk) return kFailed;
    const i64 reach = Reach(*m_pen);
    Touch(l - reach, t - reach, r + reach, b + reach);
    if (m_pen->isNull()) {
        // Without a pen the fill stops one pixel short at the right and bottom: a box from 0 to 10
        // fills 0 to 8.
        if (!m_brush->isNull()) raster::Box(s, clip, l, t, r - 1, b - 1, fill);
        return kDone;
    }
    const Pixel ink = ToPixel(m_pen->color());
    if (width == 1) {
        // The fill leaves the outermost ring to the frame: for a box from 0 to 10 it covers 1 to
        // 8, and the frame takes 0 and 9.
        if (!m_brush->isNull()) raster::Box(s, clip, l + 1, t + 1, r - 1, b - 1, fill);
        raster::Frame(s, clip, l, t, r, b, ink);
        return kDone;
    }
    // The wide frame is centred on the corner pixels; the brush fills what it leaves inside.
    if (!m_brush->isNull()) raster::Box(s, clip, l, t, r, b, fill);
    raster::Frame(s, clip, l, t, r, b, raster::WidePen(width, ink));
    return kDone;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    if (!m_surface) return kFailed;
    const i64 l = std::min(left, right), r = std::max(left, right);
    const i64 t = std::min(top, bottom), b = std::max(top, bottom);
    const i64 w = r - l, h = b - t;
    if (w == 0 || h == 0) return kDone;
    // Boxes this thin are drawn as rectangles; the corners go on as given, since Rectangle sorts
    // them itself.
    if (w <= 2 || h <= 2) return Rectangle(left, top, right, bottom);
    if (w > kMaxWalk || h > kMaxWalk) return kFailed;
    Surface& s = *m_surface;
    const CRect clip = Bounds(s);
    const Pixel fill = ToPixel(m_brush->color());
    const bool nullPen = m_pen->isNull();
    const int width = nullPen ? 1 : PenWidth(*m_pen);
    if (width > kMaxWalk) return kFailed;
    const i64 reach = Reach(*m_pen);
    Touch(l - reach, t - reach, r + reach, b + reach);

    // Without a pen the brush covers the outline too; a one-pixel pen paints over the fill.
    const Pixel ink = nullPen ? fill : ToPixel(m_pen->color());
    // Fill and outline of one colour are drawn as a single region. A null pen with a solid brush
    // always lands here, because ink was set to fill.
    if (!m_brush->isNull() && width == 1 && ink == fill) {
        raster::EllipseRegion(s, clip, l, t, w, h, fill);
        return kDone;
    }
    // The fill goes first so that the outline lands on top of it.
    if (!m_brush->isNull()) raster::EllipseFill(s, clip, l, t, w, h, fill);
    // Only a null pen with a null brush is caught here; past this point there is a pen to draw
    // with.
    if (nullPen && m_brush->isNull()) return kDone;
    if (width == 1)
        raster::EllipseOutline(s, clip, l, t, w, h, ink);
    else
        raster::EllipseOutline(s, clip, l, t, w, h, raster::WidePen(width, ink));
    return kDone;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    if (!m_surface) return kFailed;
    Pixel p = 0;
    // WHITENESS and BLACKNESS ignore the brush. PATCOPY with a null brush succeeds without
    // drawing, and any other code fails.
    if (rop == WHITENESS)
        p = ToPixel(RGB(255, 255, 255));
    else if (rop == BLACKNESS)
        p = ToPixel(RGB(0, 0, 0));
    else if (rop == PATCOPY && !m_brush->isNull())
        p = ToPixel(m_brush->color());
    else
        return rop == PATCOPY;
    i64 l = 0, t = 0, r = 0, b = 0;
    // Negative sizes are turned into ordered ranges, because the box and the bounds both expect
    // low before high.
    SortExtent(x, width, l, r);
    SortExtent(y, height, t, b);
    Touch(l, t, r, b);
    raster::Box(*m_surface, Bounds(*m_surface), l, t, r, b, p);
    return kDone;
}

namespace {

// The target block of a one-to-one copy, cut to both surfaces; the source follows it.
struct BlitPlan {
    CRect dst;
    int sx = 0;
    int sy = 0;
};

bool PlanBlit(const Surface& dst, int x, int y, int width, int height, const Surface& src, int sx,
              int sy, BlitPlan& plan) {
    const BlockClip c = BlockClip::Of(x, y, width, height, dst.width(), dst.height(), sx, sy,
                                      src.width(), src.height());
    // Negative sizes end here too: unlike PatBlt, copies do not extend backwards.
    if (c.empty()) return false;
    // The source start moves by the same offset as the target. With x = -5, sx = 0 and width 20,
    // u0 is 5, so the target starts at 0 and the source at 5.
    plan.dst = CRect{x + c.u0, y + c.v0, x + c.u1, y + c.v1};
    plan.sx = sx + c.u0;
    plan.sy = sy + c.v0;
    return true;
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, DWORD rop) {
    if (!m_surface || !src || !src->m_surface || rop != SRCCOPY) return kFailed;
    BlitPlan plan;
    // A block that lies wholly outside either surface copies nothing and still counts as success.
    if (PlanBlit(*m_surface, x, y, width, height, *src->m_surface, sx, sy, plan)) {
        raster::CopyRect(*m_surface, plan.dst, *src->m_surface, plan.sx, plan.sy);
        Touch(plan.dst);
    }
    return kDone;
}

BOOL CDC::KeyBlt(int x, int y, int width, int height, CDC* src, int sx, int sy) {
    if (!m_surface || !src || !src->m_surface) return kFailed;
    BlitPlan plan;
    if (PlanBlit(*m_surface, x, y, width, height, *src->m_surface, sx, sy, plan)) {
        raster::KeyCopyRect(*m_surface, plan.dst, *src->m_surface, plan.sx, plan.sy, kKeyPixel);
        // The whole block is recorded, including pixels the key colour left unchanged.
        Touch(plan.dst);
    }
    return kDone;
}

BOOL CDC::KeyBltOver(int x, int y, int width, int height, CDC* src, CDC* backdrop) {
    if (!m_surface || !src || !src->m_surface || !backdrop || !backdrop->m_surface) return kFailed;
    BlitPlan under;
    BlitPlan over;
    const bool both =
        PlanBlit(*m_surface, x, y, width, height, *backdrop->m_surface, x, y, under) &&
        PlanBlit(*m_surface, x, y, width, height, *src->m_surface, x, y, over);
    // The single pass needs sources that are separate from the target, as it writes while reading
    // both.
    const bool distinct = src->m_surface != m_surface && backdrop->m_surface != m_surface;
    // Equal target blocks mean both sources cover the same pixels. All three use the same
    // coordinates, so one rectangle serves for reading and writing.
    if (both && distinct && under.dst == over.dst) {
        raster::KeyOverRect(*m_surface, under.dst, *src->m_surface, *backdrop->m_surface,
                            kKeyPixel);
        Touch(under.dst);
        return kDone;
    }
    // Blocks that the two cover differently, or a source that is this context: the steps in turn.
    BitBlt(x, y, width, height, backdrop, x, y, SRCCOPY);
    return KeyBlt(x, y, width, height, src, x, y);
}

int CDC::DrawText(const std::u16string& text, const CRect& rect, UINT format) {
    if (!m_surface) return 0;
    const TextRenderer::Drawn drawn =
        TextRenderer::Draw(*m_surface, m_font->logFont(), text, rect, format,
                           TextRenderer::Colors{m_textColor, m_bkColor, m_bkMode == OPAQUE});
    // Text reports its own box, which Touch cuts to the surface.
    Touch(drawn.bounds);
    return drawn.height;
}

CSize CDC::GetTextExtent(const std::u16string& text) const {
    // Measuring needs only the font, so it works on a context without a surface.
    return TextRenderer::Extent(m_font->logFont(), text);
}
