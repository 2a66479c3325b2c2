// Supersampled drawing for the built-in pictures.
#include "res/Sketch.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CSelectGuard.h"

// Draws shapes and text on a surface kScale times larger in both directions and averages it down
// in Finish. Callers give picture pixels, which Big turns into whole enlarged pixels; Triangle
// scales its corners itself and rounds only the ends of each row. The drawing context works on
// m_big, so m_big must stay declared before m_dc. Later shapes cover earlier ones, starting with
// the background filled here.
Sketch::Sketch(int width, int height, COLORREF background)
    : m_width(width), m_height(height), m_big(width * kScale, height * kScale), m_dc(m_big) {
    Fill(0, 0, m_big.width(), m_big.height(), background);
}

// Rounds to the nearest quarter of a picture pixel: 2.3 becomes 9. Equal edges round alike, so
// boxes that share an edge neither overlap nor leave a gap.
int Sketch::Big(double v) {
    return int(std::lround(v * kScale));
}

// Takes enlarged pixels, not picture pixels. A box that is reversed or rounds to nothing, such as
// 1.0 to 1.1 (4 to 4), is dropped here.
void Sketch::Fill(int l, int t, int r, int b, COLORREF color) {
    if (r <= l || b <= t) return;
    CBrush brush(color);
    // Declared after the brush, so it is destroyed before it.
    const CSelectGuard selectBrush(m_dc, &brush);
    m_dc.PatBlt(l, t, r - l, b - t, PATCOPY);
}

void Sketch::Rect(double l, double t, double r, double b, COLORREF color) {
    Fill(Big(l), Big(t), Big(r), Big(b), color);
}

void Sketch::Ellipse(double l, double t, double r, double b, COLORREF color) {
    CBrush brush(color);
    const CSelectGuard selectBrush(m_dc, &brush);
    // Without a pen there is no outline in another colour around the fill.
    const CSelectGuard selectPen(m_dc, CPen::NullPen());
    m_dc.Ellipse(Big(l), Big(t), Big(r), Big(b));
}

// Two crossing boxes leave the four corners open and a circle fills each. In a 10 x 8 box with
// radius 3 the boxes span 3 to 7 across and 3 to 5 down, and the circles are 6 wide. The radius
// should not exceed half the shorter side.
void Sketch::RoundRect(double l, double t, double r, double b, double radius, COLORREF color) {
    const double d = 2 * radius;
    Rect(l + radius, t, r - radius, b, color);
    Rect(l, t + radius, r, b - radius, color);
    Ellipse(l, t, l + d, t + d, color);
    Ellipse(r - d, t, r, t + d, color);
    Ellipse(l, b - d, l + d, b, color);
    Ellipse(r - d, b - d, r, b, color);
}

void Sketch::Triangle(Point a, Point b, Point c, COLORREF color) {
    const Point p[3] = {
        {a.x * kScale, a.y * kScale}, {b.x * kScale, b.y * kScale}, {c.x * kScale, c.y * kScale}};
    const double top = std::min({p[0].y, p[1].y, p[2].y});
    const double bottom = std::max({p[0].y, p[1].y, p[2].y});
    // Each row is filled where its centre line lies inside the triangle.
    for (int y = int(std::floor(top)); y < int(std::ceil(bottom)); ++y) {
        const double cy = y + 0.5;
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i < 3; ++i) {
            const Point& u = p[i];
            const Point& v = p[(i + 1) % 3];
            // An edge counts only if its ends lie on different sides of the centre line. That also
            // skips level edges, so the division below never has a zero divisor.
            if ((cy < u.y) == (cy < v.y)) continue;
            const double x = u.x + (cy - u.y) * (v.x - u.x) / (v.y - u.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // If no edge crossed the row, lo and hi keep their huge start values and fail this test
        // before being rounded.
        if (lo < hi) Fill(int(std::lround(lo)), y, int(std::lround(hi)), y + 1, color);
    }
}

void Sketch::Line(Point from, Point to, double width, COLORREF color) {
    // At least one enlarged pixel, so a very thin line does not round away to width 0.
    CPen pen(PS_SOLID, std::max(1, Big(width)), color);
    const CSelectGuard selectPen(m_dc, &pen);
    m_dc.MoveTo(Big(from.x), Big(from.y));
    m_dc.LineTo(Big(to.x), Big(to.y));
}

void Sketch::Polyline(std::span<const Point> points, double width, COLORREF color) {
    // Starts at the second point, so an empty or single-point list draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], width, color);
}

LOGFONT Sketch::FontOf(const Type& type) {
    LOGFONT lf;
    // In Windows a negative height asks for the em height, not the cell height; size 10 gives -40.
    lf.lfHeight = -Big(type.size);
    lf.lfWeight = type.bold ? FW_BOLD : FW_NORMAL;
    lf.lfFaceName = type.face;
    return lf;
}

void Sketch::Text(const std::u16string& text, double x, double y, const Type& type,
                  COLORREF color) {
    CFont font(FontOf(type));
    const CSelectGuard selectFont(m_dc, &font);
    const COLORREF oldColor = m_dc.SetTextColor(color);
    const int oldMode = m_dc.SetBkMode(TRANSPARENT);
    const CSize extent = m_dc.GetTextExtent(text);
    // The box is exactly as wide as the text, so centring leaves the text starting at x.
    const CRect box{Big(x), Big(y), Big(x) + extent.cx, Big(y) + extent.cy};
    m_dc.DrawText(text, box, DT_CENTER | DT_TOP | DT_NOCLIP);
    m_dc.SetBkMode(oldMode);
    m_dc.SetTextColor(oldColor);
}

double Sketch::TextWidth(const std::u16string& text, const Type& type) {
    CFont font(FontOf(type));
    const CSelectGuard selectFont(m_dc, &font);
    const CSize extent = m_dc.GetTextExtent(text);
    return double(extent.cx) / kScale;
}

Surface Sketch::Finish() const {
    Surface out(m_width, m_height);
    constexpr int kSamples = kScale * kScale;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kScale; ++dy) {
                const Pixel* row = m_big.row(y * kScale + dy) + x * kScale;
                for (int dx = 0; dx < kScale; ++dx) {
                    r += int((row[dx] >> 16) & 0xFF);
                    g += int((row[dx] >> 8) & 0xFF);
                    b += int(row[dx] & 0xFF);
                }
            }
            // Adding half the sample count rounds to nearest: 4 white samples among 12 black ones
            // sum to 1020 and give 64.
            auto mean = [](int sum) { return BYTE((sum + kSamples / 2) / kSamples); };
            out.row(y)[x] = ToPixel(RGB(mean(r), mean(g), mean(b)));
        }
    }
    return out;
}
