// The Tools command in the note window: the choices made in the Tools dialog reach the pen, the
// paper and the tool selector after OK, and nothing changes after Cancel.
#include <set>
#include <vector>

#include "platform/ui/CComboBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

constexpr Pixel kRed = ToPixel(RGB(255, 0, 0));
constexpr Pixel kBlack = ToPixel(RGB(0, 0, 0));
constexpr int kOpacity = 60;

// The paper over the white desktop, tinted with a note colour at the opacity.
Pixel PaperOverWhite(int note) {
    BYTE white[3] = {255, 255, 255};
    CPaper::TintPaper(white, 3, CPaper::NoteColor(note), kOpacity);
    return ToPixel(RGB(white[2], white[1], white[0]));
}

class ToolsCommandTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        NoteWindowTest::SetUp();
        SetDesktopPicture(Surface(240, 320));  // white under the window
        MarkNotFirstStart();
        StoreInt(u"size", 1);
        StoreInt(u"ink", 7);
        StoreInt(u"note", 3);
        StoreInt(u"opacity", kOpacity);
    }

    static void Tap(CWnd& wnd, CPoint p) {
        ASSERT_TRUE(uitest::InjectStylus(wnd, uitest::Stylus::Down, p));
        ASSERT_TRUE(uitest::InjectStylus(wnd, uitest::Stylus::Up, p));
        uitest::ProcessEvents();
    }
    // Ink, the red jar, Size, the 3-pixel row, Note, blue; then the button.
    static void ChooseRedThreeOnBlue(CDialog& tools, int button) {
        for (const CPoint p : {CPoint{40, 90}, CPoint{90, 50}, CPoint{40, 45}, CPoint{150, 110},
                               CPoint{40, 140}, CPoint{160, 60}})
            Tap(tools, p);
        ASSERT_TRUE(uitest::PressButton(tools, button));
    }
    // A stroke from (50, 100) to (80, 100).
    static void Stroke(CNoteDlg& dlg) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{50, 100}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, CPoint{80, 100}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{80, 100}));
        uitest::ProcessEvents();
    }
    // The rows of column x that carry ink, and the colours they carry.
    static std::vector<int> InkedRows(CNoteDlg& dlg, int x, std::set<Pixel>* colours) {
        const Surface& ink = *dlg.GetCanvas()->GetInkDC()->GetSurface();
        std::vector<int> rows;
        for (int y = 0; y < ink.height(); ++y)
            if (ink.at(x, y) != kKeyPixel) {
                rows.push_back(y);
                colours->insert(ink.at(x, y));
            }
        return rows;
    }
    void ExpectStored(const std::u16string& name, int expected) {
        int value = 0;
        unsigned type = 0;
        ASSERT_TRUE(ReadStoredInt(name, &value, &type)) << "a 4-byte value";
        EXPECT_EQ(value, expected);
        EXPECT_EQ(type, 3u);  // REG_BINARY
    }
};

}  // namespace

TEST_F(ToolsCommandTest, OkGivesTheNextStrokeTheChosenPenAndThePageTheChosenPaper) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        // A tool picked in the selector gives way to the stored one, which is the pen.
        ASSERT_TRUE(uitest::ChooseCommandBarComboItem(dlg, 0));
        uitest::ProcessEvents();
        ASSERT_EQ(dlg.GetToolCombo()->GetCurSel(), 0);

        uitest::WhenDialogRuns(IDD_TOOLS, [](CDialog& d) { ChooseRedThreeOnBlue(d, IDOK); });
        ASSERT_TRUE(uitest::PressToolBarButton(dlg, 0));  // the pencil
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.GetTool(), 2);
        EXPECT_EQ(dlg.GetToolCombo()->GetCurSel(), 1);

        // The paint after the dialog shows the whole page on blue paper.
        EXPECT_TRUE(PixelsNotEqual(uitest::ReadScreen(dlg), PaperOverWhite(2)).empty());

        Stroke(dlg);
        std::set<Pixel> colours;
        EXPECT_EQ(InkedRows(dlg, 65, &colours), (std::vector<int>{99, 100, 101}));
        EXPECT_EQ(colours, std::set<Pixel>{kRed});
        EXPECT_EQ(uitest::ReadScreen(dlg).at(65, 100), kRed);
    });
    ExpectStored(u"size", 3);
    ExpectStored(u"ink", 1);
    ExpectStored(u"note", 2);
}

TEST_F(ToolsCommandTest, CancelAfterTheSameTapsChangesNothing) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_TRUE(uitest::ChooseCommandBarComboItem(dlg, 0));
        uitest::ProcessEvents();
        EXPECT_TRUE(PixelsNotEqual(uitest::ReadScreen(dlg), PaperOverWhite(3)).empty());

        uitest::WhenDialogRuns(IDD_TOOLS, [](CDialog& d) { ChooseRedThreeOnBlue(d, IDCANCEL); });
        ASSERT_TRUE(uitest::ChooseMenuItem(dlg, ID_TOOLS));
        uitest::ProcessEvents();
        EXPECT_TRUE(PixelsNotEqual(uitest::ReadScreen(dlg), PaperOverWhite(3)).empty());
        EXPECT_EQ(dlg.GetToolCombo()->GetCurSel(), 0);

        ASSERT_TRUE(uitest::ChooseCommandBarComboItem(dlg, 1));
        uitest::ProcessEvents();
        Stroke(dlg);
        std::set<Pixel> colours;
        EXPECT_EQ(InkedRows(dlg, 65, &colours), (std::vector<int>{100}));
        EXPECT_EQ(colours, std::set<Pixel>{kBlack});
    });
    ExpectStored(u"size", 1);
    ExpectStored(u"ink", 7);
    ExpectStored(u"note", 3);
}
