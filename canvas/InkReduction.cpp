// The one-third reduction of an ink layer: three page rows and three page columns to a pixel,
// from a surface or straight from a page's stored 24-bit rows.
#include "canvas/InkReduction.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/Dib24.h"

namespace {

// A block holds at most 5 x 5 pixels: three, and the two a third may leave over at the edge.
constexpr int kMostInBlock = 25;
constexpr int kMostRowsInBlock = 5;

// The ink that covers most of the block of columns [x0, x1) of `count` rows, each pixel read by
// pixelAt(y, x), or the key colour for none; of inks that cover as much, the one met first.
template <class PixelAt>
Pixel MostInk(int count, int x0, int x1, PixelAt pixelAt) {
    Pixel colours[kMostInBlock];
    int counts[kMostInBlock];
    int found = 0;
    for (int y = 0; y < count; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Pixel p = pixelAt(y, x);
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

// MostInk over rows of surface pixels.
Pixel BlockInk(const Pixel* const* rows, int count, int x0, int x1) {
    return MostInk(count, x0, x1, [rows](int y, int x) { return rows[y][x]; });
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

// The stored path reads the packed BGR bytes where they lie; a pixel read from them carries the
// surface's opaque top byte, so that black ink is not zero and zero means no ink.
constexpr Pixel kOpaque = 0xFF000000u;

Pixel StoredPixel(const BYTE* p) {
    return kOpaque | Pixel(p[0]) | (Pixel(p[1]) << 8) | (Pixel(p[2]) << 16);
}

// MostInk over stored rows, given top row first.
Pixel StoredBlockInk(const BYTE* const* rows, int count, int x0, int x1) {
    return MostInk(count, x0, x1, [rows](int y, int x) { return StoredPixel(rows[y] + 3 * x); });
}

// The compilers' vector types: 16 and 32 bytes, and eight pixels.
typedef BYTE Bytes16 __attribute__((vector_size(16)));
typedef BYTE Bytes32 __attribute__((vector_size(32)));
typedef Pixel Pixels8 __attribute__((vector_size(32)));

// Eight pixels of a stored row, from x on, folded into the columns' inks: their 24 bytes spread
// into eight 32-bit lanes by one shuffle, with the opaque byte put in by the same shuffle.
[[gnu::always_inline]] inline void FoldEight(const BYTE* row, int x, Pixels8& inks,
                                             Pixels8& common) {
    Bytes16 low;
    Bytes16 high;
    std::memcpy(&low, row + 3 * x, sizeof low);
    std::memcpy(&high, row + 3 * x + 12, sizeof high);
    const Bytes32 both =
        __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const Bytes32 opaque = both | 0xFF;
    const Bytes32 spread =
        __builtin_shufflevector(both, opaque, 0, 1, 2, 35, 3, 4, 5, 35, 6, 7, 8, 35, 9, 10, 11, 35,
                                16, 17, 18, 35, 19, 20, 21, 35, 22, 23, 24, 35, 25, 26, 27, 35);
    Pixels8 p;
    std::memcpy(&p, &spread, sizeof p);
    const Pixels8 key = p == kKeyPixel;
    inks |= p & ~key;
    common &= p | key;
}

// The stored rows of a row of blocks folded into each column's inks: `any` ORs them together (0
// for none), `all` ANDs them (all ones for none). Where a block's two agree it holds one ink,
// and that ink is the block's pixel without counting; most inked blocks of handwriting are such.
// Eight columns at a time, in the stored rows where they lie.
__attribute__((target_clones("avx2", "default"))) void FoldRows(const BYTE* const* rows, int count,
                                                                int width, Pixel* __restrict any,
                                                                Pixel* __restrict all) {
    const std::size_t rowBytes = 3 * std::size_t(width);
    int x = 0;
    // The second half's 16 bytes start 12 on: 28 bytes from the first pixel must be the row's.
    for (; 3 * std::size_t(x) + 28 <= rowBytes; x += 8) {
        Pixels8 inks = {};
        Pixels8 common = ~inks;
        // Three rows, as every row of blocks but the last has.
        FoldEight(rows[0], x, inks, common);
        FoldEight(rows[1], x, inks, common);
        FoldEight(rows[2], x, inks, common);
        for (int y = 3; y < count; ++y) FoldEight(rows[y], x, inks, common);
        std::memcpy(any + x, &inks, sizeof inks);
        std::memcpy(all + x, &common, sizeof common);
    }
    for (; x < width; ++x) {
        Pixel inks = 0;
        Pixel common = ~inks;
        for (int y = 0; y < count; ++y) {
            const Pixel p = StoredPixel(rows[y] + 3 * x);
            const Pixel key = Pixel(0) - Pixel(p == kKeyPixel);
            inks |= p & ~key;
            common &= p | key;
        }
        any[x] = inks;
        all[x] = common;
    }
}

// The blocks of three columns from the folded columns: the one ink, or the key colour. Returns
// whether any block holds several inks, whose pixels are then still to be settled.
__attribute__((target_clones("avx2", "default"))) bool SquareBlocks(const Pixel* __restrict any,
                                                                    const Pixel* __restrict all,
                                                                    int blocks,
                                                                    Pixel* __restrict out) {
    Pixel several = 0;
    for (int c = 0; c < blocks; ++c) {
        const Pixel inks = any[3 * c] | any[3 * c + 1] | any[3 * c + 2];
        const Pixel common = all[3 * c] & all[3 * c + 1] & all[3 * c + 2];
        out[c] = inks == 0 ? kKeyPixel : inks;
        several |= Pixel(inks != 0) & Pixel(inks != common);
    }
    return several != 0;
}

// One row of the picture from the `count` stored rows (3 to 5) of its blocks, top row first, each
// `width` pixels. keyRow is a stored row without ink; any and all are scratch of `width` pixels.
void ReduceStoredRow(const BYTE* const* rows, int count, int width, const BYTE* keyRow, Pixel* out,
                     int outWidth, Pixel* any, Pixel* all) {
    // Between the lines of writing whole rows hold no ink, which a plain comparison settles.
    const std::size_t rowBytes = 3 * std::size_t(width);
    bool inked = false;
    for (int y = 0; y < count && !inked; ++y) inked = std::memcmp(rows[y], keyRow, rowBytes) != 0;
    if (!inked) {
        std::fill(out, out + outWidth, kKeyPixel);
        return;
    }
    FoldRows(rows, count, width, any, all);
    // The last block takes the columns a third leaves over.
    const int squares = outWidth - 1;
    const bool several = SquareBlocks(any, all, squares, out);
    for (int c = 0; c < squares && several; ++c) {
        const Pixel inks = any[3 * c] | any[3 * c + 1] | any[3 * c + 2];
        const Pixel common = all[3 * c] & all[3 * c + 1] & all[3 * c + 2];
        if (inks != common && inks != 0) out[c] = StoredBlockInk(rows, count, 3 * c, 3 * c + 3);
    }
    Pixel inks = 0;
    Pixel common = ~Pixel(0);
    for (int x = 3 * squares; x < width; ++x) {
        inks |= any[x];
        common &= all[x];
    }
    out[squares] = inks == 0        ? kKeyPixel
                   : inks == common ? inks
                                    : StoredBlockInk(rows, count, 3 * squares, width);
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
    const CSize size = ReducedSize(picture.width(), picture.height());
    Surface out(size.cx, size.cy);
    ReduceStoredInk(picture, out);
    return out;
}

void ReduceStoredInk(const Dib24& picture, Surface& out) {
    const int width = picture.width();
    const int height = picture.height();
    const CSize size = ReducedSize(width, height);
    if (size.cx == 0 || out.width() != size.cx || out.height() != size.cy) return;
    std::vector<BYTE> keyRow(picture.bytesPerRow());
    for (std::size_t i = 0; i < keyRow.size(); i += 3) {
        keyRow[i] = BYTE(kKeyPixel);
        keyRow[i + 1] = BYTE(kKeyPixel >> 8);
        keyRow[i + 2] = BYTE(kKeyPixel >> 16);
    }
    std::vector<Pixel> folded(2 * std::size_t(width));
    for (int r = 0; r < size.cy; ++r) {
        const int count = RowCount(r, size.cy, height);
        // Stored bottom row first: page row y is stored row height - 1 - y.
        const BYTE* rows[kMostRowsInBlock];
        for (int y = 0; y < count; ++y) rows[y] = picture.storedRow(height - 1 - (FirstRow(r) + y));
        ReduceStoredRow(rows, count, width, keyRow.data(), out.row(r), size.cx, folded.data(),
                        folded.data() + width);
    }
}
