// Colour and silhouette side by side, and the key colour wherever the silhouette is thin.
#include "res/KeyedSketch.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws each shape into two sketches of equal size, then uses the second as a mask that cuts the
// first out of the key colour. The shape methods must pass the same geometry to both, or visible
// parts would be cut away and bare backdrop would show. As the silhouette is white on black, one
// colour channel of its averaged pixels is enough to tell how much of a pixel is covered.
constexpr COLORREF kCovered = RGB(255, 255, 255);
constexpr COLORREF kBare = RGB(0, 0, 0);

// BYTE operands widen to int, so b - a may be negative. With t from 0 to 1 the result stays
// between a and b and fits a BYTE: 200 to 100 at 0.25 gives 175.
BYTE Mix(BYTE a, BYTE b, double t) {
    return BYTE(std::lround(a + (b - a) * t));
}

}  // namespace

// The silhouette starts black whatever the backdrop is, so a pixel no shape touches counts as
// uncovered.
KeyedSketch::KeyedSketch(int width, int height, COLORREF backdrop)
    : m_colour(width, height, backdrop), m_shape(width, height, kBare) {}

void KeyedSketch::Rect(double l, double t, double r, double b, COLORREF color) {
    m_colour.Rect(l, t, r, b, color);
    m_shape.Rect(l, t, r, b, kCovered);
}

void KeyedSketch::RoundRect(double l, double t, double r, double b, double radius, COLORREF color) {
    m_colour.RoundRect(l, t, r, b, radius, color);
    m_shape.RoundRect(l, t, r, b, radius, kCovered);
}

void KeyedSketch::Ellipse(double l, double t, double r, double b, COLORREF color) {
    m_colour.Ellipse(l, t, r, b, color);
    m_shape.Ellipse(l, t, r, b, kCovered);
}

void KeyedSketch::Triangle(Point a, Point b, Point c, COLORREF color) {
    m_colour.Triangle(a, b, c, color);
    m_shape.Triangle(a, b, c, kCovered);
}

void KeyedSketch::Line(Point from, Point to, double width, COLORREF color) {
    m_colour.Line(from, to, width, color);
    m_shape.Line(from, to, width, kCovered);
}

void KeyedSketch::Polyline(std::span<const Point> points, double width, COLORREF color) {
    m_colour.Polyline(points, width, color);
    m_shape.Polyline(points, width, kCovered);
}

void KeyedSketch::Text(const std::u16string& text, double x, double y, const Sketch::Type& type,
                       COLORREF color) {
    m_colour.Text(text, x, y, type, color);
    m_shape.Text(text, x, y, type, kCovered);
}

// Both sketches share one scale and font set-up, so measuring in one of them is enough.
double KeyedSketch::TextWidth(const std::u16string& text, const Sketch::Type& type) {
    return m_colour.TextWidth(text, type);
}

void KeyedSketch::GradientRoundRect(double l, double t, double r, double b, double radius,
                                    COLORREF top, COLORREF bottom, double gradeTop,
                                    double gradeBottom) {
    // One step is one row of the enlarged surface, a quarter of a picture pixel, so the corners
    // come out as smooth as the sketch allows.
    constexpr double kStep = 1.0 / Sketch::kScale;
    for (double y = t; y < b; y += kStep) {
        const double centre = y + kStep / 2;
        // How far the rounded corners pull this row in.
        const double intoCorner = std::max({0.0, t + radius - centre, centre - (b - radius)});
        // Circle equation for the corner. With radius 4 and t = 0 the first row's centre is 0.125,
        // which is 3.875 into the corner, so the row is pulled in by about 3.01 on each side. The
        // inner max keeps the root's argument from going negative when the last row's centre falls
        // beyond b.
        const double inset =
            intoCorner > 0
                ? radius - std::sqrt(std::max(0.0, radius * radius - intoCorner * intoCorner))
                : 0;
        // Rows outside the graded range keep the nearer end colour. gradeTop and gradeBottom must
        // differ, as their distance is the divisor.
        const double share = std::clamp((centre - gradeTop) / (gradeBottom - gradeTop), 0.0, 1.0);
        const COLORREF color = RGB(Mix(GetRValue(top), GetRValue(bottom), share),
                                   Mix(GetGValue(top), GetGValue(bottom), share),
                                   Mix(GetBValue(top), GetBValue(bottom), share));
        Rect(l + inset, y, r - inset, y + kStep, color);
    }
}

Surface KeyedSketch::Finish(double minCover) const {
    Surface picture = m_colour.Finish();
    const Surface silhouette = m_shape.Finish();
    // Rounded up, so 0.5 gives 128: a pixel with 8 of its 16 samples covered averages 128 and
    // shows, one with 7 averages 112 and is keyed. The floor of 1 still keys wholly bare pixels
    // when minCover is 0.
    const int threshold = std::max(1, int(std::ceil(minCover * 255)));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (int(GetRValue(ToColorRef(silhouette.at(x, y)))) < threshold)
                picture.row(y)[x] = kKeyPixel;
    return picture;
}
