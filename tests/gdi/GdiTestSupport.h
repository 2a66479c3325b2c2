// Small fixtures for drawing tests: a context on its own bitmap, and pictures as strings.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"

// A memory context with a w x h bitmap selected, as the canvas makes its layers.
struct Canvas {
    Canvas(int w, int h) {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, w, h));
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

// The smallest rectangle holding every pixel (x, y) of s for which marked(x, y) holds; none when
// there is no such pixel.
template <typename Marked>
std::optional<CRect> BoxOf(const Surface& s, Marked marked) {
    std::optional<CRect> box;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            if (!marked(x, y)) continue;
            if (!box) box = CRect{x, y, x + 1, y + 1};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    return box;
}

// Two surfaces with the same size and pixels; otherwise says how many differ and where the first
// one is.
inline ::testing::AssertionResult SamePixels(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << a.width() << " x " << a.height() << " against "
                                             << b.width() << " x " << b.height();
    long differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y) && differ++ == 0) firstX = x, firstY = y;
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differ << " pixels differ, the first at (" << firstX << ", " << firstY << "): 0x"
           << std::hex << a.at(firstX, firstY) << " against 0x" << b.at(firstX, firstY);
}
