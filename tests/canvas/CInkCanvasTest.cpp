// The page surface on real surfaces: composition, the rectangle recomposition, the view copy,
// the hand's cyclic shift, and the primitives that write both layers.
#include "canvas/CInkCanvas.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/canvas/Page.h"
#include "tests/canvas/RecordingPrompt.h"

namespace {

// PixelsOf lists the places that hold a colour and Box the places of a rectangle, so equality
// proves both that every pixel of the page has the colour and that the layer is exactly 8 by 6.
TEST(InkCanvasTest, StartsWithKeyInkWhiteViewNewAndUnmodified) {
    Page page(8, 6);
    EXPECT_EQ(PixelsOf(page.Ink(), kKeyColor), Box(0, 0, 8, 6, 8, 6));
    EXPECT_EQ(PixelsOf(page.View(), kWhite), Box(0, 0, 8, 6, 8, 6));
    EXPECT_TRUE(page.canvas->IsNew());
    EXPECT_FALSE(page.canvas->IsModified());
    BITMAP bm;
    page.canvas->GetInkBitmapInfo(&bm);
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 6);
}

// Runs on a tiny page and on one of 240 by 268, so that a result that holds only for one size or
// row length shows up.
TEST(InkCanvasTest, ShowComposesPaperAndInkWithTheKeyLeftOut) {
    for (auto [w, h] : {std::pair{8, 6}, std::pair{240, 268}}) {
        Page page(w, h);
        Surface& ink = page.Ink();
        // Ink of every kind, white ink included, and key colour (no ink) in between.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The sum x + y picks the kind of pixel: on row 0, x = 0 is white ink, x = 1 is
                // coloured ink and x = 2 keeps the key colour the page started with. White has to
                // count as ink, or paper would show through at x = 0.
                if ((x + y) % 3 == 0) ink.row(y)[x] = ToPixel(kWhite);
                if ((x + y) % 3 == 1) ink.row(y)[x] = ToPixel(PatternColor(x, y, 90));
            }
        // A copy, since ink is a reference to the live layer; the comparison below shows that Show
        // only reads it.
        const Surface inkBefore = ink;
        page.canvas->Show(&page.screen.dc);
        ASSERT_NO_FATAL_FAILURE(page.ExpectComposed(page.View()));
        ASSERT_NO_FATAL_FAILURE(page.ExpectComposed(page.screen.surface));
        EXPECT_TRUE(Differences(inkBefore, ink).empty());
        // The loop wrote straight into the surface, past the canvas, so the flag here tells only
        // whether Show sets it.
        EXPECT_FALSE(page.canvas->IsModified());
    }
}

// Erasing is drawing in the key colour. The page is first covered in red, so paper inside the
// small rectangle can only come from the second DrawRect.
TEST(InkCanvasTest, ErasedInkShowsThePaper) {
    Page page(8, 6);
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CBrush redFill(RGB(255, 0, 0));
    CPen* oldPen = page.canvas->SelectPen(&red);
    CBrush* oldBrush = page.canvas->SelectBrush(&redFill);
    page.canvas->DrawRect(0, 0, 8, 6);
    page.canvas->Show(&page.screen.dc);
    EXPECT_EQ(PixelsOf(page.screen.surface, RGB(255, 0, 0)), Box(0, 0, 8, 6, 8, 6));

    // The outline is drawn by the pen and the inside by the brush, so both need the key colour;
    // with the brush alone a red frame would stay.
    CPen keyPen(PS_SOLID, 0, kKeyColor);
    CBrush keyFill(kKeyColor);
    page.canvas->SelectPen(&keyPen);
    page.canvas->SelectBrush(&keyFill);
    page.canvas->DrawRect(2, 1, 5, 4);
    // The old brush and pen go back before the local ones are destroyed, as a GDI object must not
    // be deleted while it is selected.
    page.canvas->SelectBrush(oldBrush);
    page.canvas->SelectPen(oldPen);
    page.canvas->Show(&page.screen.dc);
    ASSERT_NO_FATAL_FAILURE(page.ExpectComposed(page.screen.surface));
    for (auto [x, y] : Box(2, 1, 5, 4, 8, 6))
        EXPECT_EQ(page.screen.surface.at(x, y), page.Paper().at(x, y));
}

TEST(InkCanvasTest, ShowRectRecomposesOnlyItsRectangle) {
    Page page(8, 6);
    Fill(page.Ink(), [](int x, int y) { return (x + y) % 2 ? PatternColor(x, y, 70) : kKeyColor; });
    page.canvas->Show(&page.screen.dc);
    // Composed from the first paper and ink; outside the rectangle the view must still match it
    // after both have changed.
    const Surface viewBefore = page.View();
    Fill(page.screen.surface, [](int, int) { return kSentinel; });

    // New paper and new ink everywhere: only the rectangle may take them.
    page.paper.RetintPaper(4, 60);
    Fill(page.Ink(), [](int x, int y) { return (x * y) % 3 ? PatternColor(x, y, 40) : kKeyColor; });
    // The last two arguments are a width and a height: 2, 1, 4, 3 covers columns 2 to 5 and rows 1
    // to 3.
    page.canvas->ShowRect(&page.screen.dc, 2, 1, 4, 3);

    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            EXPECT_EQ(page.View().at(x, y), inside ? page.Composed(x, y) : viewBefore.at(x, y))
                << x << "," << y;
            EXPECT_EQ(page.screen.surface.at(x, y),
                      inside ? page.Composed(x, y) : ToPixel(kSentinel))
                << x << "," << y;
        }
}

TEST(InkCanvasTest, ShowRectOverThePageCornerTakesThePartOnThePage) {
    Page page(8, 6);
    Fill(page.Ink(), [](int x, int y) { return PatternColor(x, y, 70); });
    // Starting at -6 with a size of 11, the rectangle ends before column and row 5, so only the 5
    // by 5 pixels at the page's top left are on the page.
    page.canvas->ShowRect(&page.screen.dc, -6, -6, 11, 11);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x < 5 && y < 5;
            EXPECT_EQ(page.screen.surface.at(x, y),
                      inside ? page.Composed(x, y) : ToPixel(kSentinel));
            // Show has not run here, so outside the rectangle the view still has its initial
            // white.
            EXPECT_EQ(page.View().at(x, y), inside ? page.Composed(x, y) : ToPixel(kWhite));
        }
}

TEST(InkCanvasTest, CopyViewBoxShowsTheViewAsItIs) {
    Page page(8, 6);
    Fill(page.Ink(), [](int x, int y) { return PatternColor(x, y, 70); });
    page.canvas->Show(&page.screen.dc);
    page.canvas->SetModified(false);

    // Clear empties the ink but leaves the view, which now holds a picture that no longer matches
    // the ink. CopyViewBox must bring out that old picture; recomposing would give paper instead.
    page.canvas->Clear();
    EXPECT_TRUE(page.canvas->IsModified());
    EXPECT_EQ(PixelsOf(page.Ink(), kKeyColor), Box(0, 0, 8, 6, 8, 6));
    Fill(page.screen.surface, [](int, int) { return kSentinel; });
    // Unlike ShowRect, this takes right and bottom edges, both exclusive: columns 1 to 3 and rows
    // 2 to 4.
    page.canvas->CopyViewBox(&page.screen.dc, 1, 2, 4, 5);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 2 && y < 5;
            EXPECT_EQ(At(page.screen.surface, x, y), inside ? PatternColor(x, y, 70) : kSentinel);
        }

    // With the ink all key colour, a full composition is the bare paper.
    page.canvas->Show(&page.screen.dc);
    EXPECT_TRUE(Differences(page.screen.surface, page.Paper()).empty());
}

class ShiftTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ShiftTest, MovesTheInkCyclically) {
    const auto [dx, dy] = GetParam();
    for (auto [w, h] : {std::pair{8, 6}, std::pair{240, 268}}) {
        Page page(w, h);
        Fill(page.Ink(), [](int x, int y) { return PatternColor(x, y, 5); });
        page.canvas->Show(&page.screen.dc);
        const Surface ink = page.Ink();
        const Surface view = page.View();
        page.canvas->SetModified(false);

        // The same move from any start point.
        page.canvas->Shift(3, 4, 3 + dx, 4 + dy, &page.screen.dc);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The pixel now at x came from x - dx. C++ keeps the sign in %, hence the added w:
                // for x = 0, dx = 3, w = 8, -3 becomes 5.
                const int sx = ((x - dx) % w + w) % w;
                const int sy = ((y - dy) % h + h) % h;
                ASSERT_EQ(page.Ink().at(x, y), ink.at(sx, sy))
                    << w << "x" << h << " shift " << dx << "," << dy << " at " << x << "," << y;
            }
        // Shift moves the ink alone; the view keeps the composition from before the move.
        EXPECT_TRUE(Differences(view, page.View()).empty());
        // Holds for the zero move and for whole turns too, where the ink ends up as it was.
        EXPECT_TRUE(page.canvas->IsModified());

        // And back again: a second shift starts from the first one's result.
        page.canvas->Shift(0, 0, -dx, -dy, &page.screen.dc);
        EXPECT_TRUE(Differences(ink, page.Ink()).empty());
    }
}

// Besides small steps there are whole turns of the small page (8, 0 and 16, 12) and of the large
// one (240, 268), moves longer than a page in either direction, and 239, 267, which on the large
// page equals one step back.
INSTANTIATE_TEST_SUITE_P(Moves, ShiftTest,
                         ::testing::Values(std::tuple{0, 0}, std::tuple{1, 0}, std::tuple{0, 1},
                                           std::tuple{-1, 0}, std::tuple{0, -1}, std::tuple{3, -2},
                                           std::tuple{-5, 4}, std::tuple{7, 5}, std::tuple{8, 0},
                                           std::tuple{0, 6}, std::tuple{-8, -6}, std::tuple{16, 12},
                                           std::tuple{240, 268}, std::tuple{-480, 536},
                                           std::tuple{-17, 13}, std::tuple{250, -300},
                                           std::tuple{239, 267}));

TEST(InkCanvasTest, PrimitivesWriteBothLayersAndMarkThePage) {
    Page page(8, 6);
    CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
    CBrush teal(RGB(1, 145, 147));
    using Op = std::function<void(CInkCanvas&)>;
    const std::vector<Op> ops = {
        [](CInkCanvas& c) { c.PutPixel(3, 2, RGB(9, 9, 9)); },
        [](CInkCanvas& c) { c.DrawLine(0, 0, 7, 5); },
        [](CInkCanvas& c) { c.DrawEllipse(1, 1, 6, 6); },
        [](CInkCanvas& c) { c.DrawRect(2, 0, 8, 4); },
    };
    for (const Op& op : ops) {
        page.canvas->Clear();
        page.canvas->SetModified(false);
        // Clear resets only the ink, so the view is brought to the key colour by hand. From equal
        // layers, they stay equal only if the primitive draws the same in both.
        Fill(page.View(), [](int, int) { return kKeyColor; });
        CPen* oldPen = page.canvas->SelectPen(&blue);
        CBrush* oldBrush = page.canvas->SelectBrush(&teal);
        const Surface before = page.Ink();
        op(*page.canvas);
        page.canvas->SelectBrush(oldBrush);
        page.canvas->SelectPen(oldPen);
        // Without this check a primitive that drew nothing would pass the comparison of the
        // layers.
        EXPECT_FALSE(Differences(before, page.Ink()).empty());
        EXPECT_TRUE(Differences(page.View(), page.Ink()).empty());
        EXPECT_TRUE(page.canvas->IsModified());
    }
}

TEST(InkCanvasTest, SelectPenAndBrushGoIntoBothLayers) {
    Page page(8, 6);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 255));
    CBrush brush(RGB(1, 145, 147));
    // Read before anything is selected, because SelectPen and SelectBrush must return what the ink
    // layer held until then.
    CPen* inkPen = page.canvas->GetInkDC()->GetCurrentPen();
    CBrush* inkBrush = page.canvas->GetInkDC()->GetCurrentBrush();

    EXPECT_EQ(page.canvas->SelectPen(&pen), inkPen);
    EXPECT_EQ(page.canvas->SelectBrush(&brush), inkBrush);
    EXPECT_EQ(page.canvas->GetInkDC()->GetCurrentPen(), &pen);
    EXPECT_EQ(page.canvas->GetViewDC()->GetCurrentPen(), &pen);
    EXPECT_EQ(page.canvas->GetInkDC()->GetCurrentBrush(), &brush);
    EXPECT_EQ(page.canvas->GetViewDC()->GetCurrentBrush(), &brush);

    // A null pen selects nothing.
    EXPECT_EQ(page.canvas->SelectPen(nullptr), nullptr);
    EXPECT_EQ(page.canvas->GetInkDC()->GetCurrentPen(), &pen);
    EXPECT_EQ(page.canvas->GetViewDC()->GetCurrentPen(), &pen);
}

TEST(InkCanvasTest, AViewLayerWithoutPixelsIsReportedAndThePageGoesOn) {
    RecordingPrompt prompt;
    Screen screen(4, 4);
    FillPattern(screen.surface);
    const Surface before = screen.surface;
    {
        // A canvas of no size. The inner block ends its life before the prompts are read, so a
        // message from its destruction would count too. Through construction and three calls
        // exactly one box may appear.
        CInkCanvas canvas(0, 0, prompt);
        canvas.Show(&screen.dc);
        canvas.PutPixel(1, 1, RGB(255, 0, 0));
        canvas.Shift(0, 0, 2, 2, &screen.dc);
    }
    std::vector<std::u16string> shown;
    for (const PromptRequest& box : prompt.boxes) shown.push_back(box.text);
    EXPECT_EQ(shown, std::vector<std::u16string>{u"NULL!!!"});
    EXPECT_TRUE(Differences(before, screen.surface).empty());
}

}  // namespace
