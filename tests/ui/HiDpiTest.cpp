// On a screen with a device pixel ratio of 2 (Qt's offscreen platform at QT_SCALE_FACTOR=2, set
// before the host application is made): the window is presented in display pixels, one page pixel
// a crisp square of zoom x 2 of them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyleOptionComboBox>

#include "UiTestSupport.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/DialogComboWindow.h"
#include "platform/ui/qt/Window.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

// Compares what reaches the display with the page pixels a dialog drew, then checks stylus points
// and a combo box's drop button. Each test sets the zoom before it makes its dialog and does its
// reading inside the RunModal action, while the window exists. main fixes the scale factor for the
// whole process, and the expected sizes are built on it.
class HiDpiTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kAppDialog, AppTemplate());
    }
};

TEST_F(HiDpiTest, APagePixelIsACrispSquareOfWholeDisplayPixels) {
    // The sizes below count on this ratio, so the test stops here if the scale factor did not take
    // effect.
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        uitest::SetZoom(zoom);
        RecordingDlg dlg(kAppDialog);
        // Neighbouring pixels all differ, so a square one pixel off shows.
        dlg.m_onPaint = [](CDC& dc) {
            // Blue flips with x + y: page pixel (5, 7) gets 0 and (6, 7) gets 255.
            for (int y = 0; y < 268; ++y)
                for (int x = 0; x < 240; ++x) dc.SetPixel(x, y, RGB(x, y, (x + y) % 2 * 255));
        };
        RunModal(dlg, [&](CDialog& d) {
            CDC* dc = d.GetDC();
            dc->SetPixel(5, 7, RGB(255, 0, 0));  // presented as its block only
            d.ReleaseDC(dc);
            uitest::ProcessEvents();
            const int s = uitest::DisplayScale(d);
            EXPECT_EQ(s, 2 * zoom);
            const Surface presented = uitest::ReadPresented(d);
            // The host holds the whole 240 x 320 screen, 480 x 640 at zoom 1. A failed ASSERT
            // leaves only this lambda, before the reads that need this size.
            ASSERT_EQ(presented.width(), 240 * s);
            ASSERT_EQ(presented.height(), 320 * s);
            EXPECT_TRUE(SamePixels(presented, uitest::RenderWholeWindow(d)));
            const Surface screen = uitest::ReadScreen(d);
            long wrong = 0;
            // Integer division leads a display pixel back to its page pixel: with s = 4, columns
            // 20 to 23 all give 5. The client area starts 26 page rows down. Counting the
            // mismatches gives one failure instead of thousands.
            for (int y = 0; y < 268 * s; ++y)
                for (int x = 0; x < 240 * s; ++x)
                    if (presented.at(x, 26 * s + y) != screen.at(x / s, y / s)) ++wrong;
            EXPECT_EQ(wrong, 0);
            // The top right display pixel of the red square, (11, 66) when s is 2.
            EXPECT_EQ(presented.at(5 * s + s - 1, (26 + 7) * s), ToPixel(RGB(255, 0, 0)));
            d.EndDialog(IDOK);
        });
    }
}

TEST_F(HiDpiTest, TheStylusLandsOnThePagePixelUnderIt) {
    uitest::SetZoom(1);
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        uitest::InjectMouse(d, uitest::Stylus::Down, 7, 4);
        // The last pixel of the 240 x 268 client area, where a scaling slip would show most.
        uitest::InjectMouse(d, uitest::Stylus::Up, 239, 267);
        d.EndDialog(IDOK);
    });
    const std::vector<StylusEvent> expected{{WM_LBUTTONDOWN, MK_LBUTTON, {7, 4}},
                                            {WM_LBUTTONUP, 0, {239, 267}}};
    EXPECT_EQ(dlg.m_stylus, expected);
}

// A dialog's combo box at ratio 2: its drop button is 13 device pixels wide, each a square of
// zoom x 2 whole display pixels, never smoothed.
TEST_F(HiDpiTest, AComboBoxsDropButtonIsCrispSquares) {
    DlgItemTemplate combo =
        Control(ControlKind::ComboBox, kComboId, {}, 58, 7, 39, 71, CBS_DROPDOWN | WS_VSCROLL);
    combo.items = {u"Top-Left", u"Bottom-Right"};
    RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46, {combo}));
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        uitest::SetZoom(zoom);
        RecordingDlg dlg(kPlainDialog);
        RunModal(dlg, [&](CDialog& d) {
            auto* window =
                dynamic_cast<ui_detail::DialogComboWindow*>(d.GetDlgItem(kComboId)->m_hWnd);
            ASSERT_NE(window, nullptr);
            QComboBox* box = window->comboBox();
            QStyleOptionComboBox option;
            // The style places the arrow inside the option's rectangle, which is empty until it is
            // taken from the box.
            option.initFrom(box);
            const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxArrow, box);
            // Qt gives widget sizes in logical pixels, each two display pixels wide here, so this
            // is 26 * zoom on the display.
            EXPECT_EQ(arrow.width(), 13 * zoom);
            const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int s = 2 * zoom;
            ASSERT_EQ(shown.width(), box->width() * 2);
            long mixed = 0;
            // Starts one square left of the arrow and compares each pixel with the top left one of
            // its square. Squares cut off by the image's edge are passed over.
            for (int y = 0; y + s <= shown.height(); y += s)
                for (int x = 2 * (arrow.left() - zoom); x + s <= shown.width(); x += s)
                    for (int dy = 0; dy < s; ++dy)
                        for (int dx = 0; dx < s; ++dx)
                            mixed += shown.pixel(x + dx, y + dy) != shown.pixel(x, y);
            EXPECT_EQ(mixed, 0);
            d.EndDialog(IDOK);
        });
    }
    // The loop ends at zoom 2, so it is put back for whatever runs next in this process.
    uitest::SetZoom(1);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
