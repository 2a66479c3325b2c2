// Smooth pictures with a key-colour outside. Every shape is drawn twice: in its colour over a
// backdrop, and in white over black as the picture's silhouette. A pixel that the silhouette
// covers less than a given share becomes the key colour exactly; every other pixel keeps its
// smooth colour, whose edge blends into the backdrop and never into the key colour.
#pragma once

#include <span>
#include <string>

#include "res/Sketch.h"

class KeyedSketch {
  public:
    using Point = Sketch::Point;

    // backdrop: what the picture is mostly shown over, which its smooth edges blend into.
    KeyedSketch(int width, int height, COLORREF backdrop);

    void Rect(double l, double t, double r, double b, COLORREF color);
    void RoundRect(double l, double t, double r, double b, double radius, COLORREF color);
    void Ellipse(double l, double t, double r, double b, COLORREF color);
    void Triangle(Point a, Point b, Point c, COLORREF color);
    void Line(Point from, Point to, double width, COLORREF color);
    void Polyline(std::span<const Point> points, double width, COLORREF color);
    void Text(const std::u16string& text, double x, double y, const Sketch::Type& type,
              COLORREF color);
    double TextWidth(const std::u16string& text, const Sketch::Type& type);

    // A rounded box filled row by row from top colour to bottom colour, the rows graded over
    // gradeTop to gradeBottom so that boxes graded over the same rows join without a seam.
    void GradientRoundRect(double l, double t, double r, double b, double radius, COLORREF top,
                           COLORREF bottom, double gradeTop, double gradeBottom);

    // Drawing that stays inside what is already covered (highlights, folds): colour only.
    Sketch& Detail() { return m_colour; }

    // minCover: the share of a pixel (0 to 1) the silhouette must cover for the pixel to show.
    Surface Finish(double minCover) const;

  private:
    Sketch m_colour;
    Sketch m_shape;
};
