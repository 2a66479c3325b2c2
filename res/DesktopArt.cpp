// The desktop stand-in: a start page as a handheld shows it when no program is in front, with a
// task bar, a dated header strip, a few summary rows with small icons, and a command bar.
#include <iterator>
#include <string>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CSelectGuard.h"
#include "res/Art.h"
#include "res/Sketch.h"

namespace {

// Paints a fixed 240 x 320 page in two passes. Shapes go through a Sketch, back to front:
// background, waves, command bar, start mark, then row icons and dividers. Finish turns them into
// a Surface, and a CDC writes the labels on top of it. Both passes work out row positions from the
// same constants, so a change to the row layout must reach both loops.
constexpr int kBar = 26;  // task bar and command bar height
constexpr int kHeaderBottom = kBar + 24;
constexpr int kRowHeight = 34;

constexpr COLORREF kTaskBar = RGB(22, 54, 118);
constexpr COLORREF kHeader = RGB(66, 110, 180);
constexpr COLORREF kPageTop = RGB(214, 228, 246);
constexpr COLORREF kPageBottom = RGB(246, 249, 253);
constexpr COLORREF kDivider = RGB(188, 204, 228);
constexpr COLORREF kCommandBar = RGB(214, 214, 214);
constexpr COLORREF kText = RGB(24, 32, 52);
constexpr COLORREF kWhite = RGB(255, 255, 255);

using Point = Sketch::Point;

// Blends one colour channel, with f from 0 to 1. The bytes widen to int before the subtraction, so
// b may be smaller than a; the 0.5 rounds to nearest, as the cast alone would cut off the
// fraction.
BYTE Mix(BYTE a, BYTE b, double f) {
    return BYTE(a + (b - a) * f + 0.5);
}

void Background(Sketch& s) {
    s.Rect(0, 0, art::kScreenWidth, kBar, kTaskBar);
    const int top = kHeaderBottom, bottom = art::kScreenHeight - kBar;
    for (int y = top; y < bottom; ++y) {
        // The - 1 makes the last row reach kPageBottom exactly: y runs from 50 to 293, and (293 -
        // 50) / 243 = 1.
        const double f = double(y - top) / (bottom - top - 1);
        s.Rect(0, y, art::kScreenWidth, y + 1,
               RGB(Mix(GetRValue(kPageTop), GetRValue(kPageBottom), f),
                   Mix(GetGValue(kPageTop), GetGValue(kPageBottom), f),
                   Mix(GetBValue(kPageTop), GetBValue(kPageBottom), f)));
    }
    s.Rect(0, kBar, art::kScreenWidth, kHeaderBottom, kHeader);
}

// The task bar's start mark: a plain ring.
void StartMark(Sketch& s, double x, double y) {
    s.Ellipse(x, y, x + 14, y + 14, kWhite);
    // The hole is painted in the task bar's colour, not cut out, so the ring looks right only on
    // the task bar.
    s.Ellipse(x + 3, y + 3, x + 11, y + 11, kTaskBar);
}

// Large pale curves low on the page, the kind of quiet pattern a start page wears.
void Waves(Sketch& s) {
    // These ovals run past the screen's edges and below the command bar's top at 294, so the
    // command bar has to be drawn after them.
    s.Ellipse(-60, 214, 200, 420, RGB(226, 236, 249));
    s.Ellipse(90, 186, 360, 430, RGB(232, 240, 251));
    s.Ellipse(-20, 250, 300, 460, RGB(239, 245, 252));
}

void OwnerIcon(Sketch& s, double x, double y) {
    // Head and shoulders share the centre line x + 8, the middle of the 16-pixel box that
    // DesktopPicture allots to an icon.
    s.Ellipse(x + 4.5, y, x + 11.5, y + 7, RGB(96, 128, 176));
    s.RoundRect(x + 1, y + 8, x + 15, y + 16, 4, RGB(96, 128, 176));
}

void CalendarIcon(Sketch& s, double x, double y) {
    s.RoundRect(x, y + 1, x + 16, y + 16, 2, RGB(120, 120, 132));
    s.Rect(x + 1, y + 5, x + 15, y + 15, kWhite);
    s.Rect(x + 1, y + 2, x + 15, y + 5, RGB(208, 56, 44));
    // Twelve 2 x 2 day marks, 3 apart. The last ends at x + 13.5, y + 14.5, just inside the white
    // page, which ends at x + 15, y + 15; another row or column would overrun it.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            s.Rect(x + 2.5 + col * 3, y + 6.5 + row * 3, x + 4.5 + col * 3, y + 8.5 + row * 3,
                   RGB(150, 160, 180));
}

void TasksIcon(Sketch& s, double x, double y) {
    s.RoundRect(x + 1, y + 1, x + 15, y + 15, 2, RGB(120, 120, 132));
    s.Rect(x + 2, y + 2, x + 14, y + 14, kWhite);
    // The last point lies close to the page's corner, so the thick stroke of the tick runs over
    // the frame.
    const Point check[] = {{x + 4, y + 8}, {x + 7, y + 11}, {x + 13.5, y + 3.5}};
    s.Polyline(check, 2.2, RGB(36, 150, 60));
}

void InboxIcon(Sketch& s, double x, double y) {
    s.Rect(x, y + 3, x + 16, y + 14, RGB(120, 120, 132));
    s.Rect(x + 1, y + 4, x + 15, y + 13, kWhite);
    const Point flap[] = {{x + 1.5, y + 4.5}, {x + 8, y + 9.5}, {x + 14.5, y + 4.5}};
    s.Polyline(flap, 1.2, RGB(120, 120, 132));
}

void Label(CDC& dc, const std::u16string& text, const CRect& box, int height, bool bold,
           COLORREF color) {
    LOGFONT lf;
    // In a LOGFONT a negative height asks for the character height, without the internal leading
    // that a positive one includes.
    lf.lfHeight = -height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfFaceName = u"Liberation Sans";
    CFont font(lf);
    // Declared after font so that it is destroyed first, while the font it selected still exists.
    const CSelectGuard selectFont(dc, &font);
    dc.SetTextColor(color);
    // DT_VCENTER works only together with DT_SINGLELINE.
    dc.DrawText(text, box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

Surface art::DesktopPicture() {
    Sketch s(kScreenWidth, kScreenHeight, kPageBottom);
    Background(s);
    Waves(s);
    s.Rect(0, kScreenHeight - kBar, kScreenWidth, kScreenHeight, kCommandBar);
    // A one-pixel darker line along the command bar's top edge, drawn over the fill above.
    s.Rect(0, kScreenHeight - kBar, kScreenWidth, kScreenHeight - kBar + 1, RGB(150, 150, 150));
    StartMark(s, 8, 6);

    using Icon = void (*)(Sketch&, double, double);
    struct Row {
        Icon icon;
        const char16_t* text;
    };
    const Row rows[] = {
        {OwnerIcon, u"Owner"},
        {CalendarIcon, u"Calendar: no upcoming appointments"},
        {TasksIcon, u"Tasks: no active tasks"},
        {InboxIcon, u"Inbox: no unread messages"},
    };
    const int firstRow = kHeaderBottom + 6;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const int y = firstRow + i * kRowHeight;
        // Centres the 16-pixel icon in the row: (34 - 16) / 2 = 9, so the first icon starts at y =
        // 56 + 9 = 65.
        rows[i].icon(s, 10, y + (kRowHeight - 16) / 2.0);
        // The divider takes the first pixel line below its row, which is also the top line of the
        // next row.
        s.Rect(8, y + kRowHeight, kScreenWidth - 8, y + kRowHeight + 1, kDivider);
    }

    Surface screen = s.Finish();
    CDC dc(screen);
    // Without this the text would be drawn on filled boxes that hide the gradient and the coloured
    // bars.
    dc.SetBkMode(TRANSPARENT);
    Label(dc, u"Start", CRect{26, 0, 100, kBar}, 12, true, kWhite);
    Label(dc, u"12:00", CRect{196, 0, 236, kBar}, 12, false, kWhite);
    Label(dc, u"Monday, 1 January", CRect{8, kBar, 232, kHeaderBottom}, 12, true, kWhite);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const int y = firstRow + i * kRowHeight;
        // The text starts at 34, 8 pixels right of the icon, which spans 10 to 26. Only the owner
        // row is bold.
        Label(dc, rows[i].text, CRect{34, y, 236, y + kRowHeight}, 11, i == 0, kText);
    }
    Label(dc, u"New", CRect{8, kScreenHeight - kBar, 60, kScreenHeight}, 12, false, kText);
    return screen;
}
