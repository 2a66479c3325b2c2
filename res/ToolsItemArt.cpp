// Bitmaps 145 to 148 (size rows), 157 to 166 (ink jars) and 175 to 178 (note swatches). A row's
// dot and wavy stroke are drawn with the very pen shapes the page gets, so a row shows exactly
// what that size writes; the jars' ink and the swatches' sheets are the page's own colours, taken
// from the pens' and the paper's tables.
#include <cmath>
#include <string>
#include <vector>

#include "canvas/CInkPens.h"
#include "canvas/CPaper.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CSelectGuard.h"
#include "res/KeyedSketch.h"
#include "res/ToolsArt.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// What jars and swatches mostly lie on: the panel's light grey or a selection mark's white.
constexpr COLORREF kItemBackdrop = RGB(236, 236, 236);

COLORREF Scaled(COLORREF c, double f) {
    auto channel = [f](BYTE v) { return BYTE(std::min(255.0, std::round(v * f))); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

// The pen's dot at (x, y), as the page stamps it: one pixel, a 2 x 2 block ending at (x, y), or
// a disc of 3 or 5 pixels.
void PenDot(CDC& dc, int x, int y, int width) {
    if (width <= 2) {
        dc.PatBlt(x - width + 1, y - width + 1, width, width, BLACKNESS);
        return;
    }
    const int h = width / 2;
    CBrush brush(kBlack);
    const CSelectGuard<CBrush> select(dc, &brush);
    dc.Ellipse(x - h, y - h, x - h + width, y - h + width);
}

// Two whole waves across the white part, from crest to crest so that both ends run level, drawn
// as the page draws a stroke: straight segments with the pen of that width and, for the wider
// pens, the pen's dot at every point.
void Wave(CDC& dc, int left, int right, int middle, int width) {
    CPen pen(PS_SOLID, width, kBlack);
    const CSelectGuard<CPen> select(dc, &pen);
    constexpr double kPi = 3.14159265358979323846;
    const double waveLength = (right - left) / 2.0;
    const double amplitude = 6 - width / 2.0;
    for (int x = left; x <= right; x += 2) {
        const int y =
            middle - int(std::lround(amplitude * std::cos((x - left) * 2 * kPi / waveLength)));
        if (x == left)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
        if (width > 1) PenDot(dc, x, y, width);
    }
}

}  // namespace

Surface art::SizeRow(int size) {
    const int width = CInkPens::SizeWidth(size);
    constexpr int kSplit = 32;
    constexpr int kMiddle = kSizeRowHeight / 2;

    Sketch s(kSizeRowWidth, kSizeRowHeight, RGB(150, 150, 150));
    s.Rect(1, 1, kSplit, kSizeRowHeight - 1, RGB(212, 212, 212));
    s.Rect(kSplit + 1, 1, kSizeRowWidth - 1, kSizeRowHeight - 1, kWhite);
    const Sketch::Type type{u"Liberation Sans", 12, true};
    s.Text(std::u16string(1, char16_t(u'0' + width)), 18, 5, type, RGB(40, 40, 40));
    Surface row = s.Finish();

    CDC dc(row);
    PenDot(dc, 10, kMiddle, width);
    Wave(dc, kSplit + 8, kSizeRowWidth - 8, kMiddle + 1, width);
    return row;
}

Surface art::InkJar(int ink) {
    const COLORREF color = CInkPens::InkColor(ink);
    constexpr COLORREF kGlassEdge = RGB(96, 108, 120);
    constexpr COLORREF kGlass = RGB(226, 236, 244);
    constexpr COLORREF kLid = RGB(64, 64, 70);
    constexpr COLORREF kLidLight = RGB(120, 120, 128);

    KeyedSketch s(kJarSize, kJarSize, kItemBackdrop);
    // Lid and neck.
    s.RoundRect(8, 2, 24, 9, 2, kLid);
    s.Detail().Rect(9.5, 3.5, 22.5, 4.5, kLidLight);
    s.Rect(10, 9, 22, 11, kGlassEdge);
    // Glass body, and the ink in it, filled to about two thirds.
    s.RoundRect(4, 10, 28, 31, 6, kGlassEdge);
    s.Detail().RoundRect(5.25, 11.25, 26.75, 29.75, 4.75, kGlass);
    s.Detail().RoundRect(6.5, 15, 25.5, 28.5, 3.5, color);
    s.Detail().Ellipse(6.5, 13.5, 25.5, 16.5, color);
    // A glint on the glass above the ink.
    s.Detail().Line({8.5, 12.5}, {12.5, 12.5}, 1.2, kWhite);
    return s.Finish(0.5);
}

Surface art::NoteSwatch(int note) {
    const COLORREF color = CPaper::NoteColor(note);
    const COLORREF edge = Scaled(color, 0.68);
    const COLORREF flap = Scaled(color, 1.12);
    constexpr double l = 3, t = 3, r = 39, b = 39, fold = 10;

    // The sheet with its lower right corner folded over.
    KeyedSketch s(kSwatchSize, kSwatchSize, kItemBackdrop);
    s.Rect(l, t, r, b - fold, edge);
    s.Rect(l, b - fold, r - fold, b, edge);
    s.Triangle({r - fold, b}, {r, b - fold}, {r - fold, b - fold}, edge);
    constexpr double e = 1.25;
    s.Detail().Rect(l + e, t + e, r - e, b - fold, color);
    s.Detail().Rect(l + e, b - fold, r - fold, b - e, color);
    s.Detail().Triangle({r - fold, b - e * 1.8}, {r - e * 1.8, b - fold}, {r - fold, b - fold},
                        color);
    // The flap: the folded corner, lighter, with an edge along the fold.
    s.Detail().Triangle({r - fold, b - e * 1.8}, {r - e * 1.8, b - fold},
                        {r - fold + e, b - fold + e}, flap);
    s.Detail().Line({r - fold, b - 0.6}, {r - 0.6, b - fold}, 1.2, edge);
    return s.Finish(0.5);
}
