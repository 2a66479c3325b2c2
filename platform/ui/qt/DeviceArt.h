// The handheld's look for what the layer draws itself (task bar, command bar, pop-up lists): its
// colours and font, and pixel-exact boxes, bevels and text at device resolution. Pictures drawn
// with these are presented at the zoom, so every device pixel stays a crisp square.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/gdi/Surface.h"

namespace ui_detail::art {

inline const QColor kFace{216, 216, 216};     // bars and buttons
inline const QColor kPressed{192, 192, 192};  // a button held down
inline const QColor kLight{255, 255, 255};    // the lit edge of a bevel
inline const QColor kShadow{128, 128, 128};   // the shaded edge, separator lines
inline const QColor kDark{64, 64, 64};        // outlines
inline const QColor kText{0, 0, 0};
inline const QColor kSelection{10, 36, 106};  // a chosen item, an open menu
inline const QColor kSelectionText{255, 255, 255};
inline const QColor kTitleTop{52, 100, 186};  // the task bar's gradient
inline const QColor kTitleBottom{18, 50, 128};

// The device's user-interface font: 11-pixel sans serif, drawn without smoothing as the
// handheld draws it.
QFont uiFont(bool bold = false);
int textWidth(const QString& text, bool bold = false);

void fill(QImage& image, const QRect& rect, const QColor& color);
void hline(QImage& image, int x0, int x1, int y, const QColor& color);  // x0 .. x1 - 1
void vline(QImage& image, int x, int y0, int y1, const QColor& color);  // y0 .. y1 - 1
// One-pixel bevels around the inside edge of rect.
void raised(QImage& image, const QRect& rect);
void sunken(QImage& image, const QRect& rect);
void frame(QImage& image, const QRect& rect, const QColor& color);
// A one-pixel outline with its four corner pixels left out, as the handheld's round buttons.
void roundFrame(QImage& image, const QRect& rect, const QColor& color);
// flags: Qt alignment flags; the text is clipped to rect.
void text(QImage& image, const QRect& rect, const QString& text, int flags, const QColor& color,
          bool bold = false);
// A triangle pointing down, width w (odd), its top row at (x, y).
void downArrow(QImage& image, int x, int y, int w, const QColor& color);
// The picture with its magenta pixels transparent (ARGB32), for Qt's icons.
QImage transparentKeyImage(const Surface& picture);
// Copies the block (sx, sy, w, h) of src to (x, y), leaving out magenta pixels.
void keyedPicture(QImage& image, int x, int y, const Surface& src, int sx, int sy, int w, int h);

}  // namespace ui_detail::art
