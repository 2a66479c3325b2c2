// Bitmaps 163, 153, 155 and 156: the Tools dialog's frame with no page open and with the Size,
// Ink or Note tab open. Drawn over the dialog's own grey, so that every smooth edge blends into
// exactly what the dialog shows beside it; what lies outside the boxes is the key colour.
#include <array>
#include <string>

#include "res/KeyedSketch.h"
#include "res/ToolsArt.h"

namespace {

constexpr COLORREF kDialogGrey = RGB(196, 196, 196);
constexpr COLORREF kShadow = RGB(168, 168, 168);
constexpr COLORREF kEdge = RGB(104, 104, 104);
constexpr COLORREF kBoxTop = RGB(250, 250, 250);
constexpr COLORREF kBoxBottom = RGB(220, 220, 220);
constexpr COLORREF kPanelTop = RGB(252, 252, 252);
constexpr COLORREF kPanelBottom = RGB(206, 206, 206);
constexpr COLORREF kWord = RGB(44, 44, 44);
constexpr COLORREF kArrow = RGB(222, 98, 0);

constexpr double kRadius = 5;
constexpr double kBorder = 1.25;
constexpr double kShadowOffset = 1.5;

// In frame pixels: the dialog draws the frame at (20, 20).
struct Box {
    double l, t, r, b;
};
constexpr std::array<Box, 3> kTabs{{
    {2, 6, 46, 50},     // Size: its choice is drawn about (24, 28)
    {2, 54, 46, 98},    // Ink: the jar at (8, 60)
    {2, 103, 46, 147},  // Note: the swatch at (3, 104)
}};
constexpr Box kPanel{50, 2, 194, 152};
const std::array<std::u16string, 3> kWords{u"Size", u"Ink", u"Note"};

void Shadow(KeyedSketch& s, const Box& box) {
    s.RoundRect(box.l + kShadowOffset, box.t + kShadowOffset, box.r + kShadowOffset,
                box.b + kShadowOffset, kRadius, kShadow);
}

void ClosedTab(KeyedSketch& s, const Box& box) {
    Shadow(s, box);
    s.RoundRect(box.l, box.t, box.r, box.b, kRadius, kEdge);
    s.GradientRoundRect(box.l + kBorder, box.t + kBorder, box.r - kBorder, box.b - kBorder,
                        kRadius - kBorder, kBoxTop, kBoxBottom, box.t, box.b);
}

// The open tab and the panel are one shape: an edge round both, then one gradient over both,
// graded over the panel's rows so that the tab's fill runs on into the panel's.
void OpenTab(KeyedSketch& s, const Box& tab) {
    const Box neck{tab.r - 6, tab.t, kPanel.l + 4, tab.b};
    Shadow(s, tab);
    Shadow(s, kPanel);
    s.RoundRect(tab.l, tab.t, tab.r, tab.b, kRadius, kEdge);
    s.Rect(neck.l, neck.t, neck.r, neck.b, kEdge);
    s.RoundRect(kPanel.l, kPanel.t, kPanel.r, kPanel.b, kRadius, kEdge);
    auto fill = [&](const Box& box, double radius) {
        s.GradientRoundRect(box.l + kBorder, box.t + kBorder, box.r - kBorder, box.b - kBorder,
                            radius, kPanelTop, kPanelBottom, kPanel.t, kPanel.b);
    };
    fill(tab, kRadius - kBorder);
    fill(kPanel, kRadius - kBorder);
    fill(neck, 0);
}

// An arrow pointing at the tab box and its word, centred on the box's middle row.
void Label(KeyedSketch& s, const Box& tab, const std::u16string& word) {
    const double middle = (tab.t + tab.b) / 2;
    constexpr double kTip = 56, kBack = 68, kHalf = 6;
    s.Triangle({kTip, middle}, {kBack, middle - kHalf}, {kBack, middle + kHalf}, kArrow);
    s.Line({kBack - 1, middle}, {kBack + 8, middle}, 3, kArrow);
    const Sketch::Type type{u"Liberation Sans", 18, true};
    s.Text(word, 84, middle - 11, type, kWord);
}

}  // namespace

Surface art::ToolsFrame(int page) {
    KeyedSketch s(kFrameWidth, kFrameHeight, kDialogGrey);
    for (int tab = 0; tab < 3; ++tab)
        if (tab + 1 != page) ClosedTab(s, kTabs[std::size_t(tab)]);
    if (page >= 1 && page <= 3)
        OpenTab(s, kTabs[std::size_t(page - 1)]);
    else
        for (std::size_t tab = 0; tab < 3; ++tab) Label(s, kTabs[tab], kWords[tab]);
    // Every pixel the frame touches at all shows: its edges are already blended with the grey
    // that the key colour would let through.
    return s.Finish(1.0 / 64);
}
