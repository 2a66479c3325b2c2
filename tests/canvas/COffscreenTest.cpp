// The offscreen surface: white when made, plain and key-colour copies, whole and by rectangle.
#include "canvas/COffscreen.h"

#include <gtest/gtest.h>

#include "tests/canvas/Pixels.h"

namespace {

// Each test starts with a patterned target and a newly made surface of the same size that nothing
// has drawn on.
class OffscreenTest : public ::testing::Test {
  protected:
    static constexpr int W = 8;
    static constexpr int H = 6;
    Screen target{W, H};
    COffscreen surface;
    CDC* dc = nullptr;

    void SetUp() override {
        dc = surface.Create(W, H, &target.dc);
        // A fatal failure here keeps the test body from running, so the tests use dc without
        // checking it.
        ASSERT_NE(dc, nullptr);
        FillPattern(target.surface);
    }
};

// The target holds the pattern beforehand, so the white can only have come from the copy.
TEST_F(OffscreenTest, NeverDrawnCopiesAsWhite) {
    surface.BlitTo(&target.dc);
    EXPECT_EQ(PixelsOf(target.surface, RGB(255, 255, 255)), Box(0, 0, W, H, W, H));

    BITMAP bm;
    surface.GetBitmapInfo(&bm);
    EXPECT_EQ(bm.bmWidth, W);
    EXPECT_EQ(bm.bmHeight, H);
    EXPECT_EQ(bm.bmWidthBytes, W * 4);
    EXPECT_EQ(bm.bmBitsPixel, 32);
}

TEST_F(OffscreenTest, KeyCopyOfAllKeyLeavesTheTarget) {
    CBrush key(kKeyColor);
    CBrush* old = dc->SelectObject(&key);
    dc->PatBlt(0, 0, W, H, PATCOPY);
    // The brush is local and dies with this test while the context lives on in the fixture, so it
    // must be deselected first.
    dc->SelectObject(old);
    const Surface before = target.surface;

    surface.KeyBlitTo(&target.dc);
    EXPECT_TRUE(Differences(before, target.surface).empty());
}

TEST_F(OffscreenTest, KeyCopyOfWhiteTurnsTheRectangleWhite) {
    // The numbers are left, top, width and height: columns 2 to 4, rows 1 to 4.
    surface.KeyBlitTo(&target.dc, 2, 1, 3, 4);
    const Surface& t = target.surface;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 5;
            EXPECT_EQ(At(t, x, y), inside ? RGB(255, 255, 255) : PatternColor(x, y))
                << x << "," << y;
        }
}

TEST_F(OffscreenTest, CopiesTakeTheSamePlaceAndKeyCopiesLeaveOutOnlyTheKey) {
    Surface& own = *dc->GetSurface();
    FillPattern(own, 100);
    // Key colour on a diagonal, and colours next to it that must still be copied.
    for (int i = 0; i < H; ++i) own.row(i)[i] = kKeyPixel;
    own.row(0)[1] = ToPixel(RGB(255, 0, 254));
    own.row(0)[2] = ToPixel(RGB(254, 0, 255));
    const Surface before = target.surface;

    surface.KeyBlitTo(&target.dc, 1, 0, 4, 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inside = x >= 1 && x < 5 && y < 3;
            // The key colour lies where x equals y, so those pixels of the rectangle must keep the
            // target's old colour.
            const bool copied = inside && x != y;
            EXPECT_EQ(target.surface.at(x, y), copied ? own.at(x, y) : before.at(x, y))
                << x << "," << y;
        }

    // The rectangle takes in (5, 5), which holds the key colour: a plain copy carries it over like
    // any other.
    surface.BlitTo(&target.dc, 5, 3, 3, 3);
    for (int y = 3; y < H; ++y)
        for (int x = 5; x < W; ++x) EXPECT_EQ(target.surface.at(x, y), own.at(x, y));
    EXPECT_EQ(target.surface.at(4, 3), before.at(4, 3));

    surface.BlitTo(&target.dc);
    EXPECT_TRUE(Differences(own, target.surface).empty());
}

// A width of 0 leaves no pixels to draw on, and Create reports that with a null context.
TEST(OffscreenFailureTest, ASurfaceWithoutPixelsReturnsNoContext) {
    Screen ref(4, 4);
    COffscreen surface;
    EXPECT_EQ(surface.Create(0, 3, &ref.dc), nullptr);
    // Copying a failed surface draws nothing and does not crash.
    FillPattern(ref.surface);
    const Surface before = ref.surface;
    surface.BlitTo(&ref.dc);
    surface.KeyBlitTo(&ref.dc);
    EXPECT_TRUE(Differences(before, ref.surface).empty());
}

}  // namespace
