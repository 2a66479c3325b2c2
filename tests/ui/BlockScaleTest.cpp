// Whole-factor enlargement: every pixel of the block becomes exactly its square, pixels whose
// square would leave the target are left out, and nothing else in the target changes.
#include <gtest/gtest.h>

#include <random>

#include "platform/ui/qt/BlockScale.h"

namespace {

// Runs 500 seeded random cases of scaleBlock and checks each target pixel backwards, by working
// out which source pixel should cover it. Source and target get different salts, so a colour tells
// both its image and its position, and a misplaced or stray write shows.
QImage Distinct(int w, int h, QRgb salt) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | (salt + QRgb(y * 64 + x)));
    return image;
}

TEST(BlockScaleTest, EveryPixelOfTheBlockBecomesItsWholeSquare) {
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const QImage source = Distinct(9, 7, 0x100000);
    for (int round = 0; round < 500; ++round) {
        const int factor = pick(1, 6);
        const QRect block(pick(-3, 9), pick(-3, 7), pick(0, 12), pick(0, 10));
        const QPoint origin(pick(-20, 20), pick(-20, 20));
        QImage target = Distinct(pick(1, 40), pick(1, 40), 0x200000);
        const QImage before = target;
        ui_detail::scaleBlock(source, block, factor, target, origin);

        const QRect inside = block.intersected(source.rect());
        for (int ty = 0; ty < target.height(); ++ty)
            for (int tx = 0; tx < target.width(); ++tx) {
                const int dx = tx - origin.x(), dy = ty - origin.y();
                // Integer division rounds toward zero: at factor 3 a dx of -2 would give column 0,
                // so negative offsets become -1, which is never inside.
                const int sx = dx >= 0 ? dx / factor : -1, sy = dy >= 0 ? dy / factor : -1;
                const QRect square(origin + QPoint(sx, sy) * factor, QSize(factor, factor));
                // Factor 4 at x 10 needs columns 10 to 13; in a target 12 wide, columns 10 and 11
                // keep their old colours.
                const bool drawn =
                    inside.contains(sx, sy) && dx >= 0 && dy >= 0 && target.rect().contains(square);
                ASSERT_EQ(target.pixel(tx, ty), drawn ? source.pixel(sx, sy) : before.pixel(tx, ty))
                    << "round " << round << " factor " << factor << " at " << tx << "," << ty;
            }
    }
}

}  // namespace
