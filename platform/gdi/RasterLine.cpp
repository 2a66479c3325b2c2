// One-pixel lines with the desktop's Bresenham (start drawn, end left out, diamond tie rule).
// The clipped part is found from the closed form of the error terms, so a clipped line sets the
// same pixels as the whole one and huge coordinates cost nothing.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Raster.h"

namespace raster {

namespace {

// Indices i (from 0) with start + step * i inside [lo, hi).
struct Range {
    i128 first;
    i128 last;  // exclusive
};

Range StepRange(i64 start, int step, i64 lo, i64 hi) {
    if (step > 0) return {i128(lo) - start, i128(hi) - start};
    return {i128(start) - hi + 1, i128(start) - lo + 1};
}

}  // namespace

void ThinLine(Surface& s, CRect clip, i64 x0, i64 y0, i64 x1, i64 y1, Pixel p) {
    const i64 dx = x1 - x0;
    const i64 dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        if (dx > 0)
            Span(s, clip, y0, x0, x1, p);
        else
            Span(s, clip, y0, x1 + 1, x0 + 1, p);
        return;
    }
    if (dx == 0) {
        if (dy > 0)
            Box(s, clip, x0, y0, x0 + 1, y1, p);
        else
            Box(s, clip, x0, y1 + 1, x0 + 1, y0 + 1, p);
        return;
    }

    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    // Octants 3, 5, 6 and 8 round their ties away from the start.
    const int bias =
        ((dy > 0 && dx < 0 && !xMajor) || (dy < 0 && dx < 0) || (dy < 0 && dx > 0 && xMajor)) ? 1
                                                                                              : 0;
    const i64 majorStart = xMajor ? x0 : y0;
    const i64 minorStart = xMajor ? y0 : x0;
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const i128 bigD = std::llabs(xMajor ? dx : dy);
    const i128 d = std::llabs(xMajor ? dy : dx);

    // Pixel i sits at minor offset q(i) = floor((2 i d + D - 1 + bias) / 2D), which never
    // decreases; firstWith(k) is the least i with q(i) >= k.
    auto firstWith = [&](i128 k) { return CeilDiv(2 * k * bigD - bigD + 1 - bias, 2 * d); };

    const Range major = xMajor ? StepRange(majorStart, majorStep, clip.left, clip.right)
                               : StepRange(majorStart, majorStep, clip.top, clip.bottom);
    const Range minorQ = xMajor ? StepRange(minorStart, minorStep, clip.top, clip.bottom)
                                : StepRange(minorStart, minorStep, clip.left, clip.right);
    const i128 first = std::max({i128(0), major.first, firstWith(minorQ.first)});
    const i128 last = std::min({bigD, major.last, firstWith(minorQ.last)});
    if (first >= last) return;

    const i128 num = 2 * first * d + bigD - 1 + bias;
    const i64 twoD = i64(2 * bigD);
    const i64 twoMinor = i64(2 * d);
    i64 rem = i64(num % (2 * bigD));
    int m = int(majorStart + i128(majorStep) * first);
    int n = int(minorStart + i128(minorStep) * (num / (2 * bigD)));
    for (i64 count = i64(last - first); count > 0; --count) {
        if (xMajor)
            s.row(n)[m] = p;
        else
            s.row(m)[n] = p;
        m += majorStep;
        rem += twoMinor;
        if (rem >= twoD) {
            rem -= twoD;
            n += minorStep;
        }
    }
}

}  // namespace raster
