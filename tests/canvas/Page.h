// A page for the canvas tests: a patterned screen standing in for the note window's, the paper
// captured from it, and the canvas with that paper.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "canvas/CInkCanvas.h"
#include "canvas/CPaper.h"
#include "tests/canvas/Pixels.h"
#include "tests/canvas/RecordingPrompt.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSentinel = RGB(1, 2, 3);

// A page of W x H with its paper captured from a patterned screen and tinted lightly, so that
// paper, ink, white and the key colour are all told apart.
class Page {
  public:
    Page(int width, int height) : screen(width, height), paper(width, height) {
        FillPattern(screen.surface);
        paper.CapturePaper(&screen.dc, 2, 30);
        canvas = std::make_unique<CInkCanvas>(width, height, prompt);
        canvas->SetPaper(paper.GetBitmap());
        Fill(screen.surface, [](int, int) { return kSentinel; });
    }
    int W() const { return canvas->GetWidth(); }
    int H() const { return canvas->GetHeight(); }
    Surface& Ink() { return *canvas->GetInkDC()->GetSurface(); }
    Surface& View() { return *canvas->GetViewDC()->GetSurface(); }
    const Surface& Paper() { return *paper.GetBitmap()->surface(); }
    // Paper with the ink over it, key colour left out.
    Pixel Composed(int x, int y) {
        return Ink().at(x, y) == kKeyPixel ? Paper().at(x, y) : Ink().at(x, y);
    }
    void ExpectComposed(const Surface& s) {
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x) ASSERT_EQ(s.at(x, y), Composed(x, y)) << x << "," << y;
    }

    Screen screen;
    CPaper paper;
    RecordingPrompt prompt;
    std::unique_ptr<CInkCanvas> canvas;
};
