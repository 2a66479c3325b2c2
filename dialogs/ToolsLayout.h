// Where the Tools dialog draws its pictures and which client pixels its taps test: tab boxes,
// size rows, ink jars and note swatches. Hit boxes include all four edges.
#pragma once

#include "platform/gdi/GdiTypes.h"

namespace tools_layout {

struct HitBox {
    int left, top, right, bottom;  // all inclusive
    constexpr bool Holds(CPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

constexpr int kBufferWidth = 240;
constexpr int kBufferHeight = 320;
constexpr COLORREF kBackground = RGB(196, 196, 196);
constexpr COLORREF kMarkRed = RGB(255, 0, 0);
constexpr CPoint kFrameAt{20, 20};

// The tab boxes' hit areas overlap: the Size box is tested first, then the others by their rows.
constexpr HitBox kSizeTab{24, 30, 62, 69};
constexpr int kTabLeft = 23;
constexpr int kTabRight = 61;
constexpr int kInkTabTop = 67, kInkTabBottom = 116;
constexpr int kNoteTabTop = 125, kNoteTabBottom = 164;

// Size row k, 1 to 4.
constexpr CPoint SizeRowAt(int k) {
    return {84, 32 + 35 * (k - 1)};
}
constexpr HitBox SizeRowHit(int k) {
    return {82, 30 + 35 * (k - 1), 202, 59 + 35 * (k - 1)};
}
constexpr CRect SizeRowMark(int k) {
    return {82, 35 * k - 5, 202, 35 * k + 24};
}

// Ink jar i, 1 to 9, three to a row.
constexpr CPoint JarAt(int i) {
    return {78 + 45 * ((i - 1) % 3), 35 + 45 * ((i - 1) / 3)};
}
constexpr HitBox JarHit(int i) {
    return {JarAt(i).x, JarAt(i).y, JarAt(i).x + 32, JarAt(i).y + 32};
}
constexpr CRect JarMark(int i) {
    return {JarAt(i).x - 3, JarAt(i).y - 3, JarAt(i).x + 37, JarAt(i).y + 37};
}

// Note swatch n, 1 to 4, two to a row; its mark is its own box.
constexpr CPoint SwatchAt(int n) {
    return {88 + 60 * ((n - 1) % 2), 45 + 60 * ((n - 1) / 2)};
}
constexpr HitBox SwatchHit(int n) {
    return {SwatchAt(n).x, SwatchAt(n).y, SwatchAt(n).x + 42, SwatchAt(n).y + 42};
}
constexpr CRect SwatchMark(int n) {
    return {SwatchAt(n).x, SwatchAt(n).y, SwatchAt(n).x + 42, SwatchAt(n).y + 42};
}

// The current choice in the tab boxes.
constexpr CPoint kSizeDot{44, 48};
constexpr int kSizeTextTop = 54, kSizeTextBottom = 64;
constexpr CPoint kChosenJarAt{28, 80};
constexpr CPoint kChosenSwatchAt{23, 124};

}  // namespace tools_layout
