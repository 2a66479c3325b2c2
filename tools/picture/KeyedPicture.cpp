// The picture's rows are converted once each, at the scaled width, and then copied down for the
// other rows of their square: no smoothing, and each source pixel read once.
#include "tools/picture/KeyedPicture.h"

#include <cstring>

void KeyedRow(const BYTE* in, int width, int scale, QRgb empty, QRgb* out) {
    for (int x = 0; x < width; ++x, in += 3) {
        const BYTE b = in[0], g = in[1], r = in[2];
        const bool key = r == 255 && g == 0 && b == 255;
        const QRgb pixel = key ? empty : qRgb(r, g, b);
        for (int i = 0; i < scale; ++i) *out++ = pixel;
    }
}

QRgb KeyedEmpty(std::optional<COLORREF> paper) {
    return paper ? ToPixel(*paper) : 0u;
}

QImage KeyedPicture(const Dib24& picture, int scale, std::optional<COLORREF> paper) {
    const int width = picture.width();
    const int height = picture.height();
    QImage image(width * scale, height * scale,
                 paper ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull()) return image;
    const QRgb empty = KeyedEmpty(paper);
    const std::size_t rowBytes = std::size_t(image.bytesPerLine());
    for (int y = 0; y < height; ++y) {
        auto* first = reinterpret_cast<QRgb*>(image.scanLine(y * scale));
        KeyedRow(picture.storedRow(height - 1 - y), width, scale, empty, first);
        for (int i = 1; i < scale; ++i) std::memcpy(image.scanLine(y * scale + i), first, rowBytes);
    }
    return image;
}
