// Small helpers for the canvas tests: a screen standing in for the note window's, surfaces
// filled with recognisable pixels, and whole-surface comparisons.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"

// A window's screen: a surface with a drawing context that draws straight onto it.
struct Screen {
    Screen(int width, int height) : surface(width, height), dc(surface) {}
    Surface surface;
    CDC dc;
};

// A colour that differs at every position and is never white, black or the key colour.
inline COLORREF PatternColor(int x, int y, int salt = 0) {
    return RGB(BYTE(16 + x * 7 + salt), BYTE(32 + y * 11 + salt), BYTE(48 + (x ^ y) * 3 + salt));
}

inline void Fill(Surface& s, const std::function<COLORREF(int, int)>& color) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) s.row(y)[x] = ToPixel(color(x, y));
}

inline void FillPattern(Surface& s, int salt = 0) {
    Fill(s, [salt](int x, int y) { return PatternColor(x, y, salt); });
}

inline COLORREF At(const Surface& s, int x, int y) {
    return ToColorRef(s.at(x, y));
}

// The positions where two surfaces of the same size differ.
inline std::set<std::pair<int, int>> Differences(const Surface& a, const Surface& b) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y)) out.insert({x, y});
    return out;
}

// The positions of a surface that hold the colour.
inline std::set<std::pair<int, int>> PixelsOf(const Surface& s, COLORREF color) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) == ToPixel(color)) out.insert({x, y});
    return out;
}

// Every position of the box [left, right) x [top, bottom) inside a width x height page.
inline std::set<std::pair<int, int>> Box(int left, int top, int right, int bottom, int width,
                                         int height) {
    std::set<std::pair<int, int>> out;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) out.insert({x, y});
    return out;
}
