// A 24-bit bottom-up picture: the BITMAPINFOHEADER that describes it and its packed BGR rows
// (the first stored row is the bottom row of the picture). Used by the paper and the page file.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/gdi/GdiTypes.h"

class Surface;

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 24;
    DWORD biCompression = 0;  // BI_RGB
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 3780;
    LONG biYPelsPerMeter = 3780;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

constexpr DWORD BI_RGB = 0;

class Dib24 {
  public:
    // A width x height picture, zero-filled (black), described as the page and paper need it:
    // positive width and height, biSizeImage = width * height * 3. Throws std::bad_alloc when the
    // bytes cannot be had, std::length_error when width * height * 3 does not fit in 32 bits or
    // either side is below 1.
    Dib24(int width, int height);
    // The same picture with its bytes left unset, for one that is written whole before any byte
    // is read: zeroing a large page first would cost as much as filling it.
    static Dib24 ForOverwrite(int width, int height);

    const BITMAPINFOHEADER& header() const { return m_header; }
    int width() const { return m_header.biWidth; }
    int height() const { return m_header.biHeight; }
    std::size_t bytesPerRow() const { return std::size_t(width()) * 3; }
    std::size_t size() const { return m_size; }
    BYTE* bits() { return m_bits.get(); }
    const BYTE* bits() const { return m_bits.get(); }
    // Stored row r (0 is the bottom row of the picture).
    BYTE* storedRow(int r) { return bits() + std::size_t(r) * bytesPerRow(); }
    const BYTE* storedRow(int r) const { return bits() + std::size_t(r) * bytesPerRow(); }

    // Plain copies between a surface and this picture, with top-down coordinates on both: the
    // block (x, y, cx, cy) of the source lands at (dx, dy) of the target, clipped to both.
    void CopyFromSurface(int dx, int dy, int cx, int cy, const Surface& src, int x, int y);
    void CopyToSurface(Surface& dst, int dx, int dy, int cx, int cy, int x, int y) const;

  private:
    enum class Fill { zero, none };
    Dib24(int width, int height, Fill fill);

    BITMAPINFOHEADER m_header;
    std::size_t m_size;
    std::unique_ptr<BYTE[]> m_bits;
};
