// The first row of each square row is widened pixel by pixel, the others copied from it.
#include "platform/ui/qt/BlockScale.h"

#include <algorithm>
#include <cstring>

namespace ui_detail {

void scaleBlock(const QImage& source, const QRect& block, int factor, QImage& target,
                QPoint origin) {
    const QRect from = block.intersected(source.rect());
    if (from.isEmpty() || factor < 1) return;
    const QRect to =
        QRect(origin + from.topLeft() * factor, from.size() * factor).intersected(target.rect());
    if (to.isEmpty()) return;
    // The block's source column and row of the target's first covered pixel, and where in that
    // square it starts.
    const int x0 = (to.left() - origin.x()) / factor;
    const int skipX = (to.left() - origin.x()) % factor;
    const std::size_t rowBytes = std::size_t(to.width()) * sizeof(QRgb);
    for (int ty = to.top(); ty <= to.bottom(); ++ty) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(ty)) + to.left();
        const int dy = (ty - origin.y()) % factor;
        if (dy != 0 && ty != to.top()) {
            std::memcpy(out, target.constScanLine(ty - 1) + std::size_t(to.left()) * sizeof(QRgb),
                        rowBytes);
            continue;
        }
        const auto* in =
            reinterpret_cast<const QRgb*>(source.constScanLine((ty - origin.y()) / factor));
        int x = x0;
        int left = factor - skipX;
        for (int n = 0; n < to.width(); ++n) {
            out[n] = in[x];
            if (--left == 0) {
                ++x;
                left = factor;
            }
        }
    }
}

}  // namespace ui_detail
