// The one-third reduction of an ink layer: three page rows and three page columns to a pixel,
// from a surface or straight from a page's stored 24-bit rows.
#include "canvas/InkReduction.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Dib24.h"

namespace {

// A block holds at most 5 x 5 pixels: three, and the two a third may leave over at the edge.
constexpr int kMostInBlock = 25;
constexpr int kMostRowsInBlock = 5;

// The ink that covers most of the block of columns [x0, x1) of the given rows, or the key colour
// for none.
Pixel BlockInk(const Pixel* const* rows, int count, int x0, int x1) {
    Pixel colours[kMostInBlock];
    int counts[kMostInBlock];
    int found = 0;
    for (int y = 0; y < count; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Pixel p = rows[y][x];
            if (p == kKeyPixel) continue;
            int i = 0;
            while (i < found && colours[i] != p) ++i;
            if (i == found) {
                colours[found] = p;
                counts[found++] = 0;
            }
            ++counts[i];
        }
    }
    if (found == 0) return kKeyPixel;
    int best = 0;
    for (int i = 1; i < found; ++i)
        if (counts[i] > counts[best]) best = i;
    return colours[best];
}

// A whole 3 x 3 block, when it holds no ink or one: most blocks of a page do, and they are settled
// without counting. The inks OR-ed together give the one ink where there is one; a block where
// they do not holds several. False for that.
bool SquareInk(const Pixel* top, const Pixel* middle, const Pixel* bottom, Pixel* out) {
    const Pixel p[9] = {top[0],    top[1],    top[2],    middle[0], middle[1],
                        middle[2], bottom[0], bottom[1], bottom[2]};
    Pixel ink = 0;
    for (const Pixel q : p) ink |= q != kKeyPixel ? q : 0;
    if (ink == 0) {
        *out = kKeyPixel;
        return true;
    }
    bool one = true;
    for (const Pixel q : p) one &= q == kKeyPixel || q == ink;
    *out = ink;
    return one;
}

// One row of the picture, outWidth pixels, from the `count` page rows (3 to 5) of its blocks.
// columns is scratch of `width` pixels.
void ReduceRow(const Pixel* const* rows, int count, int width, Pixel* out, int outWidth,
               Pixel* columns) {
    // First which columns hold any ink, in a loop of plain bit operations the compiler makes
    // wide; a block with none is settled without looking at its pixels again, and between the
    // lines of writing whole rows of blocks are.
    Pixel any = 0;
    if (count == 3) {
        const Pixel* top = rows[0];
        const Pixel* middle = rows[1];
        const Pixel* bottom = rows[2];
        for (int x = 0; x < width; ++x) {
            const Pixel column =
                (top[x] ^ kKeyPixel) | (middle[x] ^ kKeyPixel) | (bottom[x] ^ kKeyPixel);
            columns[x] = column;
            any |= column;
        }
    } else {
        for (int x = 0; x < width; ++x) {
            Pixel column = 0;
            for (int y = 0; y < count; ++y) column |= rows[y][x] ^ kKeyPixel;
            columns[x] = column;
            any |= column;
        }
    }
    if (any == 0) {
        std::fill(out, out + outWidth, kKeyPixel);
        return;
    }
    for (int c = 0; c < outWidth; ++c) {
        const int x0 = 3 * c;
        const int x1 = c == outWidth - 1 ? width : x0 + 3;
        Pixel inked = 0;
        for (int x = x0; x < x1; ++x) inked |= columns[x];
        if (inked == 0) {
            out[c] = kKeyPixel;
            continue;
        }
        const bool square = count == 3 && x1 - x0 == 3;
        if (!square || !SquareInk(rows[0] + x0, rows[1] + x0, rows[2] + x0, &out[c]))
            out[c] = BlockInk(rows, count, x0, x1);
    }
}

// The page rows of picture row r: three, and for the last row what a third leaves over.
int FirstRow(int r) {
    return 3 * r;
}
int RowCount(int r, int pictureHeight, int pageHeight) {
    return r == pictureHeight - 1 ? pageHeight - 3 * r : 3;
}

}  // namespace

CSize ReducedSize(int width, int height) {
    return {width > 0 ? width / 3 : 0, height > 0 ? height / 3 : 0};
}

Surface ReduceInk(const Surface& ink) {
    const CSize size = ReducedSize(ink.width(), ink.height());
    Surface out(size.cx, size.cy);
    std::vector<Pixel> columns(std::size_t(std::max(ink.width(), 0)));
    for (int r = 0; r < size.cy; ++r) {
        const int count = RowCount(r, size.cy, ink.height());
        const Pixel* rows[kMostRowsInBlock];
        for (int y = 0; y < count; ++y) rows[y] = ink.row(FirstRow(r) + y);
        ReduceRow(rows, count, ink.width(), out.row(r), size.cx, columns.data());
    }
    return out;
}

Surface ReduceStoredInk(const Dib24& picture) {
    const int width = picture.width();
    const int height = picture.height();
    const CSize size = ReducedSize(width, height);
    Surface out(size.cx, size.cy);
    // A row of blocks at a time, unpacked into a few rows that stay in the cache: the picture is
    // never converted whole.
    Surface rowsOfBlock(width, kMostRowsInBlock);
    std::vector<Pixel> columns(std::size_t(std::max(width, 0)));
    for (int r = 0; r < size.cy; ++r) {
        const int count = RowCount(r, size.cy, height);
        picture.CopyToSurface(rowsOfBlock, 0, 0, width, count, 0, FirstRow(r));
        const Pixel* rows[kMostRowsInBlock];
        for (int y = 0; y < count; ++y) rows[y] = rowsOfBlock.row(y);
        ReduceRow(rows, count, width, out.row(r), size.cx, columns.data());
    }
    return out;
}
