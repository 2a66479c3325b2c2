// Page turns through the note book leave memory where it was: 1,000 turns, each saving the
// page just drawn on and loading the other, end with the peak resident size of the first ten.
#include <gtest/gtest.h>

#include "canvas/CInkPens.h"
#include "platform/files/Folder.h"
#include "store/CNoteBook.h"
#include "tests/canvas/Page.h"
#include "tests/canvas/RecordingPrompt.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDevice.h"

namespace {

class PageTurnMemoryTest : public TempDeviceTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        ASSERT_TRUE(Folder::Create(u"\\Notes"));
    }
    RecordingPrompt prompt;
};

TEST_F(PageTurnMemoryTest, AThousandTurnsKeepThePeakOfTheFirstTen) {
    constexpr int W = 240;
    constexpr int H = 268;
    Screen window(W, H);
    FillPattern(window.surface);
    CPaper paper(W, H);
    paper.CapturePaper(&window.dc, 1, 80);
    CInkPens pens;
    pens.ChooseSizeAfterTools(4);

    CNoteBook book(W, H, prompt);
    book.SetPaper(paper.GetBitmap());
    book.SetFolder(u"\\Notes");
    book.NewPage();
    CInkCanvas* canvas = book.NewPage();

    long afterTen = 0;
    for (int turn = 1; turn <= 1000; ++turn) {
        const int x = 10 + turn % 200;
        pens.PenSegment(canvas, x, 20, x + 10, 30, &window.dc);
        canvas = book.GoToPage(1 - book.GetCurrent());
        ASSERT_NE(canvas, nullptr);
        canvas->Show(&window.dc);
        if (turn == 10) afterTen = PeakKilobytes();
    }
    EXPECT_TRUE(prompt.boxes.empty());
    // The pages kept every stroke: the last one drawn on page 0 is there after all the turns.
    EXPECT_EQ(canvas->GetInkDC()->GetPixel(10 + 999 % 200 + 5, 25), pens.GetInkColor());
    // A page is about a quarter of a megabyte; one more page's worth of slack for the allocator.
    if (kPeakMemoryIsMeasurable) {
        EXPECT_LE(PeakKilobytes(), afterTen + 256) << "peak after ten turns: " << afterTen << " kB";
    }
}

}  // namespace
