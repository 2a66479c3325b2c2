// 24-bit bottom-up pictures and their copies to and from 32-bit surfaces.
#include "platform/gdi/Dib24.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/gdi/BlockClip.h"
#include "platform/gdi/Surface.h"

namespace {

std::size_t ByteCount(int width, int height) {
    if (width < 1 || height < 1) throw std::length_error("picture side below 1");
    // Widened before multiplying: two positive ints times 3 stay below 2^64, so the product cannot
    // wrap ahead of the limit check.
    const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * 3u;
    if (bytes > 0xFFFFFFFFu) throw std::length_error("picture larger than 4 GiB");
    return std::size_t(bytes);
}

// The row converters move four pixels, twelve bytes, as one 64-bit and one 32-bit word: a page
// turn converts every pixel twice, and byte at a time that cost more than the file system's work.
// The words are laid out in memory least significant byte first.
static_assert(std::endian::native == std::endian::little);

// Drops each pixel's top byte and stores blue, green, red. Writes exactly 3 * n bytes, so a
// clipped run leaves its neighbours in the row alone.
void PackRow(BYTE* out, const Pixel* in, int n) {
    int u = 0;
    for (; u + 4 <= n; u += 4, out += 12) {
        const std::uint64_t a = in[u] & 0xFFFFFFu;
        const std::uint64_t b = in[u + 1] & 0xFFFFFFu;
        const std::uint64_t c = in[u + 2] & 0xFFFFFFu;
        const std::uint64_t d = in[u + 3] & 0xFFFFFFu;
        // The third pixel straddles the two words: the shift by 48 keeps its blue and green and
        // pushes red out of the top, and high takes red up again. With c = 0x332211, bytes 6 and 7
        // are 11 22 and byte 8 is 33.
        const std::uint64_t low = a | (b << 24) | (c << 48);
        const std::uint32_t high = std::uint32_t(c >> 16) | std::uint32_t(d << 8);
        // memcpy, since a run may start at any multiple of three bytes and need not be aligned for
        // a word.
        std::memcpy(out, &low, 8);
        std::memcpy(out + 8, &high, 4);
    }
    for (; u < n; ++u, out += 3) {
        const Pixel p = in[u];
        out[0] = BYTE(p);
        out[1] = BYTE(p >> 8);
        out[2] = BYTE(p >> 16);
    }
}

void UnpackRow(Pixel* out, const BYTE* in, int n) {
    constexpr Pixel kOpaque = 0xFF000000u;
    int u = 0;
    for (; u + 4 <= n; u += 4, in += 12) {
        std::uint64_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, in, 8);
        std::memcpy(&high, in + 8, 4);
        out[u] = kOpaque | Pixel(low & 0xFFFFFFu);
        out[u + 1] = kOpaque | Pixel((low >> 24) & 0xFFFFFFu);
        // Blue and green are the top 16 bits of low; red is the lowest byte of high.
        out[u + 2] = kOpaque | Pixel(low >> 48) | ((high & 0xFFu) << 16);
        out[u + 3] = kOpaque | (high >> 8);
    }
    for (; u < n; ++u, in += 3)
        out[u] = kOpaque | (Pixel(in[2]) << 16) | (Pixel(in[1]) << 8) | in[0];
}

}  // namespace

Dib24::Dib24(int width, int height) : Dib24(width, height, Fill::zero) {}

Dib24 Dib24::ForOverwrite(int width, int height) {
    return Dib24(width, height, Fill::none);
}

// ByteCount runs in the initialiser, so a bad size throws before anything is allocated.
Dib24::Dib24(int width, int height, Fill fill) : m_size(ByteCount(width, height)) {
    m_bits = fill == Fill::zero ? std::make_unique<BYTE[]>(m_size)
                                : std::make_unique_for_overwrite<BYTE[]>(m_size);
    m_header.biWidth = width;
    m_header.biHeight = height;
    m_header.biSizeImage = DWORD(m_size);
}

void Dib24::CopyFromSurface(int dx, int dy, int cx, int cy, const Surface& src, int x, int y) {
    const BlockClip c =
        BlockClip::Of(dx, dy, cx, cy, width(), height(), x, y, src.width(), src.height());
    if (c.empty()) return;
    // u and v are offsets within the block, added to both origins so that clipping one side shifts
    // the other equally. Stored rows run bottom-up: in a picture 10 high, top-down row 0 is stored
    // row 9.
    for (int v = c.v0; v < c.v1; ++v)
        PackRow(storedRow(height() - 1 - (dy + v)) + std::size_t(dx + c.u0) * 3,
                src.row(y + v) + (x + c.u0), c.u1 - c.u0);
}

void Dib24::CopyToSurface(Surface& dst, int dx, int dy, int cx, int cy, int x, int y) const {
    // The surface is the target here, so its size goes first and the picture's bounds the source.
    const BlockClip c =
        BlockClip::Of(dx, dy, cx, cy, dst.width(), dst.height(), x, y, width(), height());
    if (c.empty()) return;
    for (int v = c.v0; v < c.v1; ++v)
        UnpackRow(dst.row(dy + v) + (dx + c.u0),
                  storedRow(height() - 1 - (y + v)) + std::size_t(x + c.u0) * 3, c.u1 - c.u0);
}
