// The drawing context's own state: what a fresh one holds, what SelectObject hands back and the
// select guard puts back, and pixels at and beyond the edges.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CSelectGuard.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

void ExpectFresh(const CDC& dc) {
    EXPECT_EQ(dc.GetCurrentPen(), CPen::BlackPen());
    EXPECT_EQ(dc.GetCurrentPen()->color(), RGB(0, 0, 0));
    EXPECT_LE(dc.GetCurrentPen()->width(), 1);
    EXPECT_EQ(dc.GetCurrentBrush(), CBrush::WhiteBrush());
    EXPECT_EQ(dc.GetCurrentBrush()->color(), RGB(255, 255, 255));
    EXPECT_FALSE(dc.GetCurrentBrush()->isNull());
    EXPECT_EQ(dc.GetCurrentFont(), CFont::SystemFont());
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetCurrentPosition(), (CPoint{0, 0}));
}

}  // namespace

TEST(ContextTest, FreshContextHoldsTheDefaults) {
    CDC dc;
    ExpectFresh(dc);
    EXPECT_EQ(dc.GetSurface(), nullptr);
    CDC memory;
    EXPECT_TRUE(memory.CreateCompatibleDC(&dc));
    ExpectFresh(memory);
}

TEST(ContextTest, DeleteDCLetsGoOfTheBitmapAndForgetsTheSelection) {
    Canvas c(4, 4);
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    c.dc.SelectObject(&pen);
    c.dc.SelectObject(&brush);
    c.dc.SetTextColor(RGB(9, 9, 9));
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.MoveTo(3, 2);
    c.dc.DeleteDC();
    ExpectFresh(c.dc);
    EXPECT_EQ(c.dc.GetSurface(), nullptr);
    EXPECT_TRUE(c.bitmap);  // the bitmap itself lives on
    EXPECT_FALSE(c.dc.LineTo(1, 1));
    EXPECT_EQ(c.dc.SetPixel(0, 0, RGB(1, 1, 1)), COLORREF(-1));
}

TEST(ContextTest, SelectObjectReturnsWhatItReplaces) {
    Canvas c(4, 4);
    CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
    CBrush brush(RGB(0, 255, 0));
    CFont font(LOGFONT{});
    CBitmap other;
    ASSERT_TRUE(other.CreateCompatibleBitmap(&c.dc, 2, 2));

    EXPECT_EQ(c.dc.SelectObject(&pen), CPen::BlackPen());
    EXPECT_EQ(c.dc.SelectObject(CPen::NullPen()), &pen);
    EXPECT_EQ(c.dc.SelectObject(&brush), CBrush::WhiteBrush());
    EXPECT_EQ(c.dc.SelectObject(CBrush::NullBrush()), &brush);
    EXPECT_EQ(c.dc.SelectObject(&font), CFont::SystemFont());
    EXPECT_EQ(c.dc.SelectObject(&other), &c.bitmap);
    EXPECT_EQ(c.dc.GetSurface(), other.surface());
    EXPECT_EQ(c.dc.SelectObject(&c.bitmap), &other);
    EXPECT_EQ(c.dc.GetSurface(), c.bitmap.surface());
}

TEST(ContextTest, SelectingNothingFailsAndKeepsTheSelection) {
    Canvas c(4, 4);
    CBitmap unmade;
    EXPECT_EQ(c.dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(c.dc.SelectObject(static_cast<CBrush*>(nullptr)), nullptr);
    EXPECT_EQ(c.dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr);
    EXPECT_EQ(c.dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(c.dc.GetCurrentPen(), CPen::BlackPen());
    EXPECT_EQ(c.dc.GetCurrentBrush(), CBrush::WhiteBrush());
    EXPECT_EQ(c.dc.GetSurface(), c.bitmap.surface());
}

TEST(ContextTest, PixelsAreExactInsideAndRefusedOutside) {
    Canvas c(3, 2);
    EXPECT_EQ(c.dc.SetPixel(2, 1, RGB(255, 0, 254)), RGB(255, 0, 254));
    EXPECT_EQ(c.dc.GetPixel(2, 1), RGB(255, 0, 254));
    EXPECT_EQ(c.surface().at(2, 1), 0xFFFF00FEu);
    const std::vector<Pixel> before = PixelsOf(c.surface());
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {-2147483647 - 1, 2147483647}}) {
        EXPECT_EQ(c.dc.SetPixel(x, y, RGB(0, 0, 0)), COLORREF(-1));
        EXPECT_EQ(c.dc.GetPixel(x, y), COLORREF(-1));
    }
    EXPECT_EQ(PixelsOf(c.surface()), before);
}

TEST(ContextTest, LineToMovesThePositionEvenWithTheNullPen) {
    Canvas c(8, 8);
    EXPECT_EQ(c.dc.MoveTo(1, 2), (CPoint{0, 0}));
    c.dc.SelectObject(CPen::NullPen());
    EXPECT_TRUE(c.dc.LineTo(6, 5));
    EXPECT_EQ(c.dc.GetCurrentPosition(), (CPoint{6, 5}));
    for (Pixel p : PixelsOf(c.surface())) EXPECT_EQ(p, 0xFFFFFFFFu);
}

TEST(ContextTest, BitmapsAreWhiteAndDescribeThemselves) {
    CDC dc;
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&dc, 0, 5));
    EXPECT_FALSE(bitmap);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 240, 268));
    BITMAP info;
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 240);
    EXPECT_EQ(info.bmHeight, 268);
    EXPECT_EQ(info.bmWidthBytes, 960);
    EXPECT_EQ(info.bmBitsPixel, 32);
    for (Pixel p : PixelsOf(*bitmap.surface())) ASSERT_EQ(p, 0xFFFFFFFFu);
    bitmap.DeleteObject();
    EXPECT_FALSE(bitmap.GetBitmap(&info));
}

// The guard puts back what it replaced when its scope ends, by return or by exception, for every
// kind of object; nested guards unwind in order; a refused selection leaves nothing to put back.
TEST(ContextTest, SelectGuardPutsBackWhatItReplacedHoweverTheScopeEnds) {
    Canvas c(4, 4);
    CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
    CPen other(PS_SOLID, 1, RGB(0, 0, 255));
    CBrush brush(RGB(0, 255, 0));
    CFont font(LOGFONT{});
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&c.dc, 2, 2));
    CBitmap unmade;

    {
        const CSelectGuard selectPen(c.dc, &pen);
        const CSelectGuard selectBrush(c.dc, &brush);
        const CSelectGuard selectFont(c.dc, &font);
        const CSelectGuard selectPicture(c.dc, &picture);
        EXPECT_EQ(c.dc.GetCurrentPen(), &pen);
        EXPECT_EQ(c.dc.GetCurrentBrush(), &brush);
        EXPECT_EQ(c.dc.GetCurrentFont(), &font);
        EXPECT_EQ(c.dc.GetSurface(), picture.surface());
        {
            const CSelectGuard inner(c.dc, &other);
            EXPECT_EQ(c.dc.GetCurrentPen(), &other);
        }
        EXPECT_EQ(c.dc.GetCurrentPen(), &pen);
    }
    EXPECT_EQ(c.dc.GetCurrentPen(), CPen::BlackPen());
    EXPECT_EQ(c.dc.GetCurrentBrush(), CBrush::WhiteBrush());
    EXPECT_EQ(c.dc.GetCurrentFont(), CFont::SystemFont());
    EXPECT_EQ(c.dc.GetSurface(), c.bitmap.surface());

    EXPECT_THROW(
        {
            const CSelectGuard selectPen(c.dc, &pen);
            throw std::runtime_error("the drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(c.dc.GetCurrentPen(), CPen::BlackPen());

    c.dc.SelectObject(&other);
    {
        const CSelectGuard refusedPen(c.dc, static_cast<CPen*>(nullptr));
        const CSelectGuard refusedPicture(c.dc, &unmade);
        EXPECT_EQ(c.dc.GetCurrentPen(), &other);
    }
    EXPECT_EQ(c.dc.GetCurrentPen(), &other);
    EXPECT_EQ(c.dc.GetSurface(), c.bitmap.surface());
}
