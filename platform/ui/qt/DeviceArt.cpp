// Pixel drawing at device resolution. Rectangles are filled with QPainter's integer fillRect,
// which covers exactly the pixels of the rectangle; text goes through Qt's font engine unsmoothed.
#include "platform/ui/qt/DeviceArt.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/gdi/GdiTypes.h"

namespace ui_detail::art {

// Draws the layer's boxes, bevels, text, arrows and keyed pictures straight into a QImage.
// Outlines and arrows are built from hline and vline, which end in fill, while keyed pictures are
// written to the scan lines directly. fill and text each open their own QPainter, so the caller
// must not have another one active on the same image. Measuring and drawing share uiFont, which
// keeps textWidth in step with what text paints.
QFont uiFont(bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int textWidth(const QString& text, bool bold) {
    return QFontMetrics(uiFont(bold)).horizontalAdvance(text);
}

void fill(QImage& image, const QRect& rect, const QColor& color) {
    QPainter painter(&image);
    painter.fillRect(rect, color);
}

void hline(QImage& image, int x0, int x1, int y, const QColor& color) {
    // x1 is exclusive, so x0 = 2 and x1 = 5 colours pixels 2, 3 and 4; an empty or reversed span
    // draws nothing.
    if (x1 > x0) fill(image, QRect(x0, y, x1 - x0, 1), color);
}

void vline(QImage& image, int x, int y0, int y1, const QColor& color) {
    if (y1 > y0) fill(image, QRect(x, y0, 1, y1 - y0), color);
}

namespace {

// QRect's right() and bottom() are the last pixels inside, hence the + 1 for the exclusive ends.
// The second pair of lines starts one pixel in, so the top right and bottom left corners keep the
// topLeft colour.
void bevel(QImage& image, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    hline(image, r.left(), r.right() + 1, r.top(), topLeft);
    vline(image, r.left(), r.top(), r.bottom() + 1, topLeft);
    hline(image, r.left() + 1, r.right() + 1, r.bottom(), bottomRight);
    vline(image, r.right(), r.top() + 1, r.bottom() + 1, bottomRight);
}

}  // namespace

void raised(QImage& image, const QRect& rect) {
    bevel(image, rect, kLight, kShadow);
}

void sunken(QImage& image, const QRect& rect) {
    bevel(image, rect, kShadow, kLight);
}

void frame(QImage& image, const QRect& r, const QColor& color) {
    bevel(image, r, color, color);
}

void roundFrame(QImage& image, const QRect& r, const QColor& color) {
    // Without the + 1 that bevel uses, each run stops short of the corner: a box 10 wide at x = 0
    // gets pixels 1 to 8 along its top.
    hline(image, r.left() + 1, r.right(), r.top(), color);
    hline(image, r.left() + 1, r.right(), r.bottom(), color);
    vline(image, r.left(), r.top() + 1, r.bottom(), color);
    vline(image, r.right(), r.top() + 1, r.bottom(), color);
}

void text(QImage& image, const QRect& rect, const QString& str, int flags, const QColor& color,
          bool bold) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(uiFont(bold));
    painter.setPen(color);
    painter.setClipRect(rect);
    painter.drawText(rect, flags, str);
}

void downArrow(QImage& image, int x, int y, int w, const QColor& color) {
    // Each row loses one pixel at both ends: w = 7 gives rows of 7, 5, 3 and 1, four in all. An
    // even width would end in a blunt row of 2.
    for (int row = 0; w - 2 * row > 0; ++row) hline(image, x + row, x + w - row, y + row, color);
}

QImage transparentKeyImage(const Surface& picture) {
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.at(x, y);
            // The whole pixel value must equal the key. Other pixels keep their own alpha byte,
            // which now counts because the format is ARGB32.
            out[x] = p == kKeyPixel ? 0u : p;
        }
    }
    return image;
}

void keyedPicture(QImage& image, int x, int y, const Surface& src, int sx, int sy, int w, int h) {
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        // Rows outside either picture are skipped before scanLine is asked for them, so callers
        // may pass blocks that hang over an edge.
        if (ty < 0 || ty >= image.height() || sy + row < 0 || sy + row >= src.height()) continue;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(ty));
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            // Clipping goes pixel by pixel, which keeps source and target aligned: with x = -2 the
            // first two source columns are dropped and the third lands at 0.
            if (tx < 0 || tx >= image.width() || !src.contains(sx + col, sy + row)) continue;
            const Pixel p = src.at(sx + col, sy + row);
            // The pixel is stored as a 32-bit value without blending, so image must have a 32-bit
            // format.
            if (p != kKeyPixel) out[tx] = p;
        }
    }
}

}  // namespace ui_detail::art
