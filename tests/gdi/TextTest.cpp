// Text: where a line lands for each format, what OPAQUE and TRANSPARENT paint, that every pixel
// is exactly the text or background colour, and the two meanings of a font height.
#include <gtest/gtest.h>

#include <optional>

#include "platform/gdi/CDC.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

// Both colours differ from each other and from the white a surface starts with, so a pixel can be
// told apart as ink, background or untouched.
constexpr COLORREF kInk = RGB(12, 34, 56);
constexpr COLORREF kPaper = RGB(0, 200, 0);
const std::u16string kText = u"Page 12";

LOGFONT Font(LONG height, const char16_t* face = u"Tahoma", LONG weight = FW_NORMAL) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfFaceName = face;
    return lf;
}

// The smallest rectangle holding every pixel that is no longer white.
std::optional<CRect> Touched(const Surface& s) {
    // Background paint counts as touched too: in opaque mode the box is the whole text cell, in
    // transparent mode only the extent of the ink.
    return BoxOf(s, [&](int x, int y) { return s.at(x, y) != 0xFFFFFFFFu; });
}

// Whole pixels are compared, so a blended edge pixel counts for neither colour and shows up as a
// shortfall in the sums the tests check.
int Count(const Surface& s, COLORREF c) {
    int n = 0;
    for (Pixel p : PixelsOf(s)) n += p == ToPixel(c);
    return n;
}

class TextTest : public ::testing::Test {
  protected:
    // The background mode is not set here: the tests that expect kPaper rely on a new context
    // being opaque.
    TextTest() : font(Font(16)) {
        canvas.dc.SelectObject(&font);
        canvas.dc.SetTextColor(kInk);
        canvas.dc.SetBkColor(kPaper);
    }
    Canvas canvas{120, 60};
    CFont font;
};

}  // namespace

TEST_F(TextTest, CentredTopLineFillsExactlyItsBoxWithTwoColours) {
    const CSize size = canvas.dc.GetTextExtent(kText);
    ASSERT_GT(size.cx, 0);
    const CRect rect{10, 7, 101, 40};
    EXPECT_EQ(canvas.dc.DrawText(kText, rect, DT_CENTER | DT_TOP | DT_NOCLIP), size.cy);
    // For a text 40 wide this gives (10 + 101 - 40) / 2 = 35, the half pixel dropped.
    const int x = (rect.left + rect.right - size.cx) / 2;
    EXPECT_EQ(Touched(canvas.surface()), (CRect{x, rect.top, x + size.cx, rect.top + size.cy}));
    const int ink = Count(canvas.surface(), kInk);
    EXPECT_GT(ink, 10);
    EXPECT_EQ(ink + Count(canvas.surface(), kPaper), size.cx * size.cy);
}

TEST_F(TextTest, CentredTextWiderThanItsRectStartsLeftOfItAndIsNotClipped) {
    const CSize size = canvas.dc.GetTextExtent(kText);
    // An odd, negative left + right - width: the division truncates toward zero.
    int left = -9;
    // With a width of 40, -9 + 3 - 40 = -46 is even, so left becomes -10 and the sum -47. Halved,
    // that is -23, where rounding down would give -24.
    if ((left + 3 - size.cx) % 2 == 0) --left;
    const CRect rect{left, 2, 3, 20};
    canvas.dc.DrawText(kText, rect, DT_CENTER | DT_TOP | DT_NOCLIP);
    const int x = (rect.left + rect.right - size.cx) / 2;
    ASSERT_LT(x, rect.left);
    // The text starts off the surface, so the box's left edge says nothing about x; the right edge
    // has to prove it.
    const std::optional<CRect> box = Touched(canvas.surface());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->right, x + size.cx);
    EXPECT_GT(box->right, rect.right);
    EXPECT_EQ(box->top, 2);
}

TEST_F(TextTest, VerticallyCentredLineIsClippedToItsRect) {
    const CSize size = canvas.dc.GetTextExtent(kText);
    const CRect wide{4, 10, 110, 45};
    canvas.dc.DrawText(kText, wide, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The font's cell is 16 high, so y = 10 + 35 / 2 - 16 / 2 = 19.
    const int y = wide.top + (wide.bottom - wide.top) / 2 - size.cy / 2;
    EXPECT_EQ(Touched(canvas.surface()), (CRect{4, y, 4 + size.cx, y + size.cy}));

    Canvas clipped(120, 60);
    clipped.dc.SelectObject(&font);
    // Only 10 rows high for a 16-row cell: centring starts the text at 20 + 5 - 8 = 17 and ends it
    // at 33, so it is cut above and below as well as on the right.
    const CRect narrow{6, 20, 6 + size.cx / 2, 22 + size.cy / 2};
    clipped.dc.SetBkColor(kPaper);
    clipped.dc.DrawText(kText, narrow, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const std::optional<CRect> box = Touched(clipped.surface());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left, narrow.left);
    EXPECT_EQ(box->right, narrow.right);
    EXPECT_GE(box->top, narrow.top);
    EXPECT_LE(box->bottom, narrow.bottom);
}

TEST_F(TextTest, TransparentModeLeavesTheBackgroundAndPaintsOnlyInk) {
    canvas.dc.SetBkMode(TRANSPARENT);
    const CSize size = canvas.dc.GetTextExtent(kText);
    canvas.dc.DrawText(kText, CRect{0, 0, 120, 30}, DT_CENTER | DT_TOP | DT_NOCLIP);
    const int ink = Count(canvas.surface(), kInk);
    EXPECT_GT(ink, 10);
    EXPECT_EQ(Count(canvas.surface(), kPaper), 0);
    // Ink and white together fill the surface, which rules out any third colour.
    EXPECT_EQ(ink + Count(canvas.surface(), RGB(255, 255, 255)), 120 * 60);
    const std::optional<CRect> box = Touched(canvas.surface());
    ASSERT_TRUE(box);
    const int x = (120 - size.cx) / 2;
    // Bounds rather than equality, since without a background the glyphs need not reach the edges
    // of their cell.
    EXPECT_GE(box->left, x);
    EXPECT_LE(box->right, x + size.cx);
    EXPECT_LE(box->bottom, size.cy);
}

TEST(TextHeightTest, PositiveIsTheCellAndNegativeTheCharacterHeight) {
    // No bitmap is selected: measuring text needs only a font.
    CDC dc;
    for (const char16_t* face : {u"Arial", u"Tahoma", u"System", u""}) {
        for (LONG h : {10, 13, 16, 24, 40}) {
            CFont cell(Font(h, face));
            dc.SelectObject(&cell);
            EXPECT_EQ(dc.GetTextExtent(kText).cy, h) << h;
            CFont em(Font(-h, face));
            dc.SelectObject(&em);
            const int cy = dc.GetTextExtent(kText).cy;
            // Both faces reach above and below their em square.
            EXPECT_GT(cy, h);
            // For h = 10 the limit is 50 / 4 + 1 = 13; the 1 makes up for the division rounding
            // down.
            EXPECT_LE(cy, h * 5 / 4 + 1);
        }
    }
}

TEST(TextHeightTest, WeightFromSixHundredIsBoldAndWider) {
    CDC dc;
    // The weights sit on either side of the threshold, with face and height equal, so only
    // boldness can change the width.
    CFont normal(Font(16, u"Arial", 599));
    CFont bold(Font(16, u"Arial", 600));
    dc.SelectObject(&normal);
    const int plain = dc.GetTextExtent(u"Skrivo Doc").cx;
    dc.SelectObject(&bold);
    EXPECT_GT(dc.GetTextExtent(u"Skrivo Doc").cx, plain);
    EXPECT_EQ(dc.GetTextExtent(u"").cx, 0);
}

TEST(TextHeightTest, AContextWithoutSurfaceDrawsNothing) {
    CDC dc;
    // DrawText otherwise returns the line's height, as the centred test checks; 0 here reports
    // that nothing was drawn.
    EXPECT_EQ(dc.DrawText(kText, CRect{0, 0, 50, 20}, DT_CENTER | DT_TOP | DT_NOCLIP), 0);
}
