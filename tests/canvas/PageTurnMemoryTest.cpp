// Page turns through the note book leave memory where it was: 1,000 turns, each saving the
// page just drawn on and loading the other, end with the peak resident size of the first ten;
// and a page file that claims a huge picture costs about a page to turn to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "canvas/CInkPens.h"
#include "platform/files/DevicePath.h"
#include "platform/files/Folder.h"
#include "res/Strings.h"
#include "res/resource.h"
#include "store/CNoteBook.h"
#include "store/CPageFile.h"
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
    pens.ChooseSize(4);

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

// A page file that claims the largest picture a page may have, 8192 x 8192 (192 MB, nearly all
// of it a hole in the file): turning to it reads the part the page shows, so the peak grows by
// about a page, not by the picture.
TEST_F(PageTurnMemoryTest, TurningToAHugeSparsePageCostsAboutAPage) {
    constexpr int W = 240;
    constexpr int H = 268;
    constexpr int kSide = CPageFile::kMaxSide;
    Screen window(W, H);
    CPaper paper(W, H);
    paper.CapturePaper(&window.dc, 1, 80);
    CNoteBook book(W, H, prompt);
    book.SetPaper(paper.GetBitmap());
    book.SetFolder(u"\\Notes");
    book.NewPage();
    ASSERT_TRUE(book.SavePage());
    const std::filesystem::path host = *DevicePath::ToHost(u"\\Notes\\notefile1.dat");
    {
        std::ofstream file(host, std::ios::binary);
        const unsigned char header[14] = {'b',        '1', '.', '0', '0',        0, 0,
                                          kSide >> 8, 0,   0,   0,   kSide >> 8, 0, 0};
        file.write(reinterpret_cast<const char*>(header), sizeof header);
        // The top-left pixel of the picture is the first one of the last stored row.
        file.seekp(14 + std::streamoff(kSide - 1) * kSide * 3);
        file.write("\x11\x22\x33", 3);
        ASSERT_TRUE(file.good());
    }
    std::filesystem::resize_file(host, 14 + std::uintmax_t(kSide) * kSide * 3);

    book.LoadIndex();
    ASSERT_EQ(book.GetCount(), 2);
    const long before = PeakKilobytes();

    CInkCanvas* canvas = book.GoToPage(1);
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(prompt.boxes.size(), 1u);
    EXPECT_EQ(prompt.boxes[0].text, LoadResString(IDS_CROPPED));
    EXPECT_EQ(canvas->GetInkDC()->GetPixel(0, 0), RGB(0x33, 0x22, 0x11));
    EXPECT_EQ(canvas->GetInkDC()->GetPixel(1, 0), RGB(0, 0, 0));
    // The page's part read and nothing else: a page is about a quarter of a megabyte.
    if (kPeakMemoryIsMeasurable) {
        EXPECT_LE(PeakKilobytes(), before + 2048) << "peak before the turn: " << before << " kB";
    }
}

}  // namespace
