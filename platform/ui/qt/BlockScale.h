// Nearest-neighbour enlargement by a whole factor, done here rather than by QPainter so that every
// pixel is exactly a factor x factor square however the block is cut.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace ui_detail {

// Each pixel (x, y) of block (cut to source) becomes the square at origin + (x, y) * factor of
// target; pixels whose square does not lie wholly inside target are left out. Both images are
// Format_RGB32.
void scaleBlock(const QImage& source, const QRect& block, int factor, QImage& target,
                QPoint origin);

}  // namespace ui_detail
