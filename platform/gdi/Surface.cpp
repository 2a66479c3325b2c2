// Pixel storage for every surface: white from the start, as a fresh bitmap on the device is.
#include "platform/gdi/Surface.h"

#include <new>

namespace {

int NonNegative(int v) {
    return v < 0 ? 0 : v;
}

std::size_t PixelCount(int width, int height) {
    const std::size_t count = std::size_t(NonNegative(width)) * std::size_t(NonNegative(height));
    // A count the vector cannot hold is the same failure as memory that cannot be had.
    if (count > std::vector<Pixel>().max_size()) throw std::bad_alloc();
    return count;
}

}  // namespace

Surface::Surface(int width, int height)
    : m_width(NonNegative(width)),
      m_height(NonNegative(height)),
      m_pixels(PixelCount(width, height), ToPixel(RGB(255, 255, 255))) {}
