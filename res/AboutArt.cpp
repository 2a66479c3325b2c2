// Bitmap 188, the About box's picture, drawn at load time: the program's mark and name above two
// stacked note pages in the orange note colour, on white.
#include <algorithm>
#include <cmath>
#include <vector>

#include "res/Art.h"
#include "res/Sketch.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOrange = RGB(255, 127, 0);
constexpr COLORREF kOrangeDeep = RGB(222, 98, 0);
constexpr COLORREF kOrangeLight = RGB(255, 178, 102);
constexpr COLORREF kRule = RGB(255, 166, 84);
constexpr COLORREF kInk = RGB(28, 42, 96);
constexpr COLORREF kTitle = RGB(36, 36, 36);
constexpr COLORREF kSubtitle = RGB(112, 112, 112);

using Point = Sketch::Point;

constexpr double kPi = 3.14159265358979323846;

// Joined-up writing: a looped curve along a line (the loops where the pen runs back), each loop a
// little taller or shorter than the last, as a hand writes.
std::vector<Point> Handwriting(double x0, double y0, double length, double height) {
    std::vector<Point> points;
    const double advance = height * 0.24;
    const double swing = height * 0.5;
    constexpr double kSlant = 0.3;
    // From the rule up into the first loop: t = pi is the bottom of a stroke.
    for (double t = kPi; advance * (t - kPi) < length; t += 0.12) {
        const double h = height * (0.8 + 0.2 * std::sin(0.61 * t));
        const double rise = h * (1 + std::cos(t)) / 2;
        points.push_back(
            {x0 + advance * (t - kPi) - swing * std::sin(t) + kSlant * rise, y0 - rise});
    }
    return points;
}

// A note pad: a page with a binding strip, rings and rules, and a line of writing.
void NotePad(Sketch& s, double x, double y, double size) {
    const double u = size / 54;
    s.RoundRect(x, y, x + size, y + size, 9 * u, kOrange);
    s.RoundRect(x, y, x + size, y + 15 * u, 9 * u, kOrangeDeep);
    s.Rect(x, y + 9 * u, x + size, y + 15 * u, kOrangeDeep);
    for (int i = 0; i < 4; ++i) {
        const double cx = x + (12 + 10 * i) * u;
        s.Ellipse(cx - 2.5 * u, y + 5 * u, cx + 2.5 * u, y + 10 * u, kWhite);
    }
    for (int i = 0; i < 3; ++i) {
        const double ry = y + (28 + 9 * i) * u;
        s.Line({x + 9 * u, ry}, {x + size - 9 * u, ry}, 1.4 * u, kRule);
    }
    const std::vector<Point> writing = Handwriting(x + 11 * u, y + 27 * u, 30 * u, 8 * u);
    s.Polyline(writing, 1.6 * u, kWhite);
}

void Pages(Sketch& s) {
    // A soft floor shadow under both pages.
    s.Ellipse(40, 244, 204, 262, RGB(238, 238, 238));

    // The page behind, offset up and to the right.
    s.RoundRect(78, 111, 196, 236, 6, kOrangeLight);

    // The page in front, set off from the one behind by a white edge, with rules, writing and a
    // folded corner.
    constexpr double l = 44, t = 127, r = 162, b = 252;
    s.RoundRect(l - 3, t - 3, r + 3, b + 3, 8, kWhite);
    s.RoundRect(l, t, r, b, 6, kOrange);
    for (int i = 0; i < 6; ++i) {
        const double ry = t + 30 + 17 * i;
        s.Line({l + 12, ry}, {r - 12, ry}, 1.2, kRule);
    }
    s.Polyline(Handwriting(l + 16, t + 29, 76, 11), 2.0, kInk);
    s.Polyline(Handwriting(l + 16, t + 46, 46, 11), 2.0, kInk);
    constexpr double fold = 22;
    s.Triangle({r - fold, b + 3.5}, {r + 3.5, b + 3.5}, {r + 3.5, b - fold}, kWhite);
    s.Triangle({r - fold, b}, {r, b - fold}, {r - fold, b - fold}, kOrangeDeep);
}

}  // namespace

Surface art::AboutPicture() {
    Sketch s(kAboutWidth, kAboutHeight, kWhite);

    const Sketch::Type title{u"Liberation Sans", 34, true};
    const Sketch::Type subtitle{u"Liberation Sans", 13, false};
    const std::u16string name = u"Skrivo";
    const std::u16string version = u"Version 1.03";
    constexpr double logo = 54, gap = 14, top = 28;
    const double textWidth = std::max(s.TextWidth(name, title), s.TextWidth(version, subtitle));
    const double left = std::round((kAboutWidth - (logo + gap + textWidth)) / 2);
    NotePad(s, left, top, logo);
    s.Text(name, left + logo + gap, top - 3, title, kTitle);
    s.Text(version, left + logo + gap + 1, top + 37, subtitle, kSubtitle);

    Pages(s);
    return s.Finish();
}
