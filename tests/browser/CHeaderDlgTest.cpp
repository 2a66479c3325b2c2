// The header band on a small client: the title's colour and place, the rule on row 22 across the
// client, a title wider than the client cut at its edge, and PaintExtra after the header, also
// when the title is empty and nothing else is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "browser/CHeaderDlg.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiTest.h"
#include "tests/dialogs/DialogTest.h"

namespace {

constexpr unsigned kSmallDialog = 60001;
constexpr Pixel kWhite = ToPixel(RGB(255, 255, 255));
constexpr Pixel kBlack = ToPixel(RGB(0, 0, 0));
constexpr Pixel kTitleBlue = ToPixel(RGB(0, 0, 156));
constexpr Pixel kMarker = ToPixel(RGB(0, 200, 0));

// Paints what its test asks; PaintExtra puts one marker pixel where the header has drawn, so that
// the order shows in the pixels.
class SmallHeaderDlg : public CHeaderDlg {
  public:
    explicit SmallHeaderDlg(std::u16string title) : CHeaderDlg(kSmallDialog, nullptr) {
        m_strTitle = std::move(title);
    }
    void PaintExtra(CDC* pDC) override {
        ++m_nExtraPaints;
        pDC->SetPixel(0, 22, ToColorRef(kMarker));
    }
    int HeaderHeight() const { return m_header.m_nHeaderHeight; }

    int m_nExtraPaints = 0;
};

class CHeaderDlgTest : public DialogTest {
  protected:
    static void SetUpTestSuite() {
        DialogTest::SetUpTestSuite();
        DialogTemplate small;
        small.caption = u"Header";
        small.cx = 20;  // widened to the screen's 240 pixels
        small.cy = 24;  // 39 pixels
        RegisterDialogTemplate(kSmallDialog, small);
    }

    struct Painted {
        Surface screen{0, 0};
        int extraPaints = 0;
    };
    static Painted Paint(const std::u16string& title) {
        SmallHeaderDlg dlg(title);
        Painted painted;
        RunModal(dlg, [&](CDialog&) {
            painted.screen = uitest::ReadScreen(dlg);
            painted.extraPaints = dlg.m_nExtraPaints;
            EXPECT_EQ(dlg.HeaderHeight(), 22);
        });
        return painted;
    }
};

int CountInRows(const Surface& s, int top, int bottom, Pixel colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < s.width(); ++x) n += s.at(x, y) == colour ? 1 : 0;
    return n;
}

TEST_F(CHeaderDlgTest, TitleInBlueAboveAOnePixelRuleAcrossTheClient) {
    const Painted painted = Paint(u"Save Path");
    const Surface& s = painted.screen;
    ASSERT_EQ(s.width(), 240);
    ASSERT_EQ(s.height(), 39);
    for (int x = 1; x < s.width(); ++x) ASSERT_EQ(s.at(x, 22), kBlack) << x;
    EXPECT_EQ(s.at(0, 22), kMarker);  // PaintExtra ran after the rule
    EXPECT_EQ(CountInRows(s, 23, s.height(), kWhite), s.width() * (s.height() - 23));

    // The text: bold blue, from column 8, inside rows 0 to 21 and roughly centred in them.
    int left = s.width(), top = s.height(), bottom = -1;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Pixel p = s.at(x, y);
            ASSERT_TRUE(p == kWhite || p == kTitleBlue) << x << ", " << y;
            if (p != kTitleBlue) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_GE(left, 8);
    EXPECT_LE(left, 10);
    EXPECT_GT(top, 2);
    EXPECT_LT(bottom, 19);
    EXPECT_LE(std::abs(top + bottom + 1 - 22), 3);  // as far from the top as from the rule
    EXPECT_EQ(painted.extraPaints, 1);
}

TEST_F(CHeaderDlgTest, AWideTitleIsCutAtTheClientsRightEdgeAndNeverWraps) {
    const Painted painted =
        Paint(u"A title far wider than the whole of the pocket screen it is shown on");
    const Surface& s = painted.screen;
    int rightmost = -1;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) == kTitleBlue) rightmost = std::max(rightmost, x);
    EXPECT_GE(rightmost, s.width() - 6);  // it runs up to the edge
    EXPECT_EQ(CountInRows(s, 23, s.height(), kWhite), s.width() * (s.height() - 23));
    for (int x = 1; x < s.width(); ++x) ASSERT_EQ(s.at(x, 22), kBlack) << x;
}

TEST_F(CHeaderDlgTest, AnEmptyTitleDrawsNothingButStillCallsPaintExtra) {
    const Painted painted = Paint(u"");
    const Surface& s = painted.screen;
    EXPECT_EQ(painted.extraPaints, 1);
    EXPECT_EQ(s.at(0, 22), kMarker);
    EXPECT_EQ(CountInRows(s, 0, s.height(), kWhite), s.width() * s.height() - 1);
}

}  // namespace
