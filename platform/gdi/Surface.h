// A block of 32-bit xRGB pixels, rows top-down, no padding: the only owner of pixels on screen
// and in memory layers. Same layout as Qt's QImage::Format_RGB32, so it is presented unconverted.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class Surface {
  public:
    // Filled with white. Throws std::bad_alloc when the pixels cannot be had; a negative size
    // counts as 0.
    Surface(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Pixel* row(int y) { return m_pixels.data() + std::size_t(y) * std::size_t(m_width); }
    const Pixel* row(int y) const {
        return m_pixels.data() + std::size_t(y) * std::size_t(m_width);
    }
    Pixel* data() { return m_pixels.data(); }
    const Pixel* data() const { return m_pixels.data(); }
    std::size_t bytesPerRow() const { return std::size_t(m_width) * sizeof(Pixel); }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Pixel at(int x, int y) const { return row(y)[x]; }  // callers check contains()

  private:
    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};
