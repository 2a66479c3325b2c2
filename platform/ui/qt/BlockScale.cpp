// The first row of each row of squares is widened, with the common factors unrolled, and the
// others are copies of it.
#include "platform/ui/qt/BlockScale.h"

#include <algorithm>
#include <cstring>

namespace ui_detail {

namespace {

template <int F>
void widen(const QRgb* in, QRgb* out, int n) {
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < F; ++k) out[i * F + k] = in[i];
}

void widen(const QRgb* in, QRgb* out, int n, int factor) {
    switch (factor) {
        case 1:
            std::memcpy(out, in, std::size_t(n) * sizeof(QRgb));
            return;
        case 2:
            return widen<2>(in, out, n);
        case 3:
            return widen<3>(in, out, n);
        case 4:
            return widen<4>(in, out, n);
        default:
            for (int i = 0; i < n; ++i) std::fill_n(out + i * factor, factor, in[i]);
    }
}

// The source coordinates [lo, hi) of from whose squares lie inside [0, size) of the target.
void wholeSquares(int from, int to, int origin, int factor, int size, int& lo, int& hi) {
    lo = std::max(from, (-origin + factor - 1) / factor);
    hi = std::min(to, (size - origin) / factor);
}

}  // namespace

void scaleBlock(const QImage& source, const QRect& block, int factor, QImage& target,
                QPoint origin) {
    const QRect from = block.intersected(source.rect());
    if (from.isEmpty() || factor < 1) return;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    wholeSquares(from.left(), from.right() + 1, origin.x(), factor, target.width(), x0, x1);
    wholeSquares(from.top(), from.bottom() + 1, origin.y(), factor, target.height(), y0, y1);
    if (x0 >= x1 || y0 >= y1) return;
    const int left = origin.x() + x0 * factor;
    const std::size_t rowBytes = std::size_t(x1 - x0) * std::size_t(factor) * sizeof(QRgb);
    for (int y = y0; y < y1; ++y) {
        const int top = origin.y() + y * factor;
        auto* first = reinterpret_cast<QRgb*>(target.scanLine(top)) + left;
        widen(reinterpret_cast<const QRgb*>(source.constScanLine(y)) + x0, first, x1 - x0, factor);
        for (int k = 1; k < factor; ++k)
            std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(top + k)) + left, first, rowBytes);
    }
}

}  // namespace ui_detail
