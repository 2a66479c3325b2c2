// 24-bit bottom-up pictures and their copies to and from 32-bit surfaces.
#include "platform/gdi/Dib24.h"

#include <cstdint>
#include <stdexcept>

#include "platform/gdi/BlockClip.h"
#include "platform/gdi/Surface.h"

namespace {

std::size_t ByteCount(int width, int height) {
    if (width < 1 || height < 1) throw std::length_error("picture side below 1");
    const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * 3u;
    if (bytes > 0xFFFFFFFFu) throw std::length_error("picture larger than 4 GiB");
    return std::size_t(bytes);
}

}  // namespace

Dib24::Dib24(int width, int height) : m_bits(ByteCount(width, height), 0) {
    m_header.biWidth = width;
    m_header.biHeight = height;
    m_header.biSizeImage = DWORD(m_bits.size());
}

void Dib24::CopyFromSurface(int dx, int dy, int cx, int cy, const Surface& src, int x, int y) {
    const BlockClip c =
        BlockClip::Of(dx, dy, cx, cy, width(), height(), x, y, src.width(), src.height());
    if (c.empty()) return;
    const int n = c.u1 - c.u0;
    for (int v = c.v0; v < c.v1; ++v) {
        const Pixel* in = src.row(y + v) + (x + c.u0);
        BYTE* out = storedRow(height() - 1 - (dy + v)) + std::size_t(dx + c.u0) * 3;
        for (int u = 0; u < n; ++u) {
            const Pixel p = in[u];
            BYTE* o3 = out + std::size_t(u) * 3;
            o3[0] = BYTE(p);
            o3[1] = BYTE(p >> 8);
            o3[2] = BYTE(p >> 16);
        }
    }
}

void Dib24::CopyToSurface(Surface& dst, int dx, int dy, int cx, int cy, int x, int y) const {
    const BlockClip c =
        BlockClip::Of(dx, dy, cx, cy, dst.width(), dst.height(), x, y, width(), height());
    if (c.empty()) return;
    const int n = c.u1 - c.u0;
    for (int v = c.v0; v < c.v1; ++v) {
        const BYTE* in = storedRow(height() - 1 - (y + v)) + std::size_t(x + c.u0) * 3;
        Pixel* out = dst.row(dy + v) + (dx + c.u0);
        for (int u = 0; u < n; ++u) {
            const BYTE* i3 = in + std::size_t(u) * 3;
            out[u] = 0xFF000000u | (Pixel(i3[2]) << 16) | (Pixel(i3[1]) << 8) | i3[0];
        }
    }
}
