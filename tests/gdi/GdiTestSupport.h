// Small fixtures for drawing tests: a context on its own bitmap, and pictures as strings.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"

// A memory context with a w x h bitmap selected, as the canvas makes its layers.
struct Canvas {
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bitmap);
    }
    Surface& surface() { return *bitmap.surface(); }
    CBitmap bitmap;
    CDC dc;
};

// Every pixel of a surface, row by row.
inline std::vector<Pixel> PixelsOf(const Surface& s) {
    return std::vector<Pixel>(s.data(), s.data() + std::size_t(s.width()) * s.height());
}

// Fills a surface with a pattern no two pixels share, so that any misplaced copy shows.
inline void FillDistinct(Surface& s, Pixel salt = 0) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.row(y)[x] = 0xFF000000u | ((Pixel(y) << 12) + Pixel(x) + salt);
}
