// Spans, boxes and block copies: whole rows at a time.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Raster.h"

namespace raster {

void FillRect(Surface& s, const CRect& rect, Pixel p) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        Pixel* row = s.row(y);
        std::fill(row + rect.left, row + rect.right, p);
    }
}

void CopyRect(Surface& dstSurface, const CRect& dst, const Surface& src, int sx, int sy) {
    const std::size_t bytes = std::size_t(dst.Width()) * sizeof(Pixel);
    const int rows = dst.Height();
    // Whole rows of two surfaces of one width are one block of memory (rows have no padding), so
    // one move copies them, overlapping or not.
    if (dst.Width() == dstSurface.width() && src.width() == dstSurface.width()) {
        std::memmove(dstSurface.row(dst.top), src.row(sy), bytes * std::size_t(rows));
        return;
    }
    // Within one surface, walk the rows away from the overlap; memmove handles it inside a row.
    const bool upwards = &dstSurface == &src && dst.top > sy;
    for (int i = 0; i < rows; ++i) {
        const int r = upwards ? rows - 1 - i : i;
        std::memmove(dstSurface.row(dst.top + r) + dst.left, src.row(sy + r) + sx, bytes);
    }
}

namespace {

// AVX2 where the processor has it: the selects are bound by their loads and stores. Both are
// branch-free, so that compilers turn them into compare-and-blend vectors.
__attribute__((target_clones("avx2", "default"))) void KeyCopyRow(Pixel* __restrict d,
                                                                  const Pixel* __restrict s, int n,
                                                                  Pixel key) {
    for (int i = 0; i < n; ++i) {
        const Pixel keep = Pixel(0) - Pixel(s[i] == key);
        d[i] = (d[i] & keep) | (s[i] & ~keep);
    }
}

__attribute__((target_clones("avx2", "default"))) void KeyOverRow(Pixel* __restrict d,
                                                                  const Pixel* __restrict s,
                                                                  const Pixel* __restrict b, int n,
                                                                  Pixel key) {
    for (int i = 0; i < n; ++i) {
        const Pixel under = Pixel(0) - Pixel(s[i] == key);
        d[i] = (b[i] & under) | (s[i] & ~under);
    }
}

}  // namespace

void KeyCopyRect(Surface& dstSurface, const CRect& dst, const Surface& src, int sx, int sy,
                 Pixel key) {
    const int width = dst.Width();
    const int rows = dst.Height();
    if (&dstSurface == &src) {
        // The restrict loop needs distinct rows; a temporary also gives copy-through semantics.
        Surface tmp(width, rows);
        CopyRect(tmp, CRect{0, 0, width, rows}, src, sx, sy);
        KeyCopyRect(dstSurface, dst, tmp, 0, 0, key);
        return;
    }
    for (int r = 0; r < rows; ++r)
        KeyCopyRow(dstSurface.row(dst.top + r) + dst.left, src.row(sy + r) + sx, width, key);
}

void KeyOverRect(Surface& dst, const CRect& rect, const Surface& src, const Surface& backdrop,
                 Pixel key) {
    for (int y = rect.top; y < rect.bottom; ++y)
        KeyOverRow(dst.row(y) + rect.left, src.row(y) + rect.left, backdrop.row(y) + rect.left,
                   rect.Width(), key);
}

void Box(Surface& s, CRect clip, i64 l, i64 t, i64 r, i64 b, Pixel p) {
    const CRect cut{int(std::max<i64>(l, clip.left)), int(std::max<i64>(t, clip.top)),
                    int(std::min<i64>(r, clip.right)), int(std::min<i64>(b, clip.bottom))};
    if (!cut.IsRectEmpty()) FillRect(s, cut, p);
}

}  // namespace raster
