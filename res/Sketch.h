// The larger built-in pictures are drawn, not stored: shapes and type in picture pixels (fractions
// allowed) go through a drawing context on a surface kScale times larger, which is averaged down
// at the end, so that curves and letters come out smooth although every primitive of the drawing
// layer sets whole pixels in one colour.
#pragma once

#include <span>
#include <string>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

class Sketch {
  public:
    static constexpr int kScale = 4;

    struct Point {
        double x;
        double y;
    };

    struct Type {
        std::u16string face;
        double size;  // em height in picture pixels
        bool bold = false;
    };

    Sketch(int width, int height, COLORREF background);
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;

    // Boxes run from (l, t) to (r, b), right and bottom exclusive.
    void Rect(double l, double t, double r, double b, COLORREF color);
    void RoundRect(double l, double t, double r, double b, double radius, COLORREF color);
    void Ellipse(double l, double t, double r, double b, COLORREF color);
    void Triangle(Point a, Point b, Point c, COLORREF color);
    // A stroke with round ends and joins.
    void Line(Point from, Point to, double width, COLORREF color);
    void Polyline(std::span<const Point> points, double width, COLORREF color);

    // One line of text whose cell's top-left corner is (x, y). Without a host font engine it
    // draws nothing and measures zero.
    void Text(const std::u16string& text, double x, double y, const Type& type, COLORREF color);
    double TextWidth(const std::u16string& text, const Type& type);

    // The picture at its own size: each pixel the mean of its kScale x kScale block.
    Surface Finish() const;

  private:
    static int Big(double v);
    static LOGFONT FontOf(const Type& type);
    void Fill(int l, int t, int r, int b, COLORREF color);

    int m_width;
    int m_height;
    Surface m_big;
    CDC m_dc;
};
