// The one-third reduction of an ink layer: three page rows and three page columns to a pixel.
#include "canvas/InkReduction.h"

namespace {

// A block holds at most 5 x 5 pixels: three, and the two a third may leave over at the edge.
constexpr int kMostInBlock = 25;

// The ink that covers most of the block [x0, x1) x [y0, y1), or the key colour for none.
Pixel BlockInk(const Surface& ink, int x0, int y0, int x1, int y1) {
    Pixel colours[kMostInBlock];
    int counts[kMostInBlock];
    int found = 0;
    for (int y = y0; y < y1; ++y) {
        const Pixel* row = ink.row(y);
        for (int x = x0; x < x1; ++x) {
            const Pixel p = row[x];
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

}  // namespace

CSize ReducedSize(int width, int height) {
    return {width > 0 ? width / 3 : 0, height > 0 ? height / 3 : 0};
}

Surface ReduceInk(const Surface& ink) {
    const CSize size = ReducedSize(ink.width(), ink.height());
    Surface out(size.cx, size.cy);
    for (int r = 0; r < size.cy; ++r) {
        const int y0 = 3 * r;
        const int y1 = r == size.cy - 1 ? ink.height() : y0 + 3;
        Pixel* row = out.row(r);
        for (int c = 0; c < size.cx; ++c) {
            const int x0 = 3 * c;
            const int x1 = c == size.cx - 1 ? ink.width() : x0 + 3;
            row[c] = BlockInk(ink, x0, y0, x1, y1);
        }
    }
    return out;
}
