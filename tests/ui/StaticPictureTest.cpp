// Registered bitmaps: a static picture shows one at the zoom and lets taps through to the dialog,
// and a bitmap object can be loaded from one.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Resources.h"

namespace {

// Each test registers a small surface under kPicture and compares pixels at the other end: on the
// host window, where a dialog template names the picture, or in a CBitmap filled by
// LoadBitmapResource. Registration comes before either use.
constexpr unsigned kPicture = 9201;

TEST_F(UiTest, StaticPictureShowsItsBitmapAndPassesTapsToTheDialog) {
    Surface picture(30, 20);
    // Red follows the column and green the row, up to 29 * 8 = 232 and 19 * 12 = 228. Both fit a
    // BYTE, so no two pixels share a colour and a shifted picture is noticed.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) picture.row(y)[x] = ToPixel(RGB(BYTE(x * 8), BYTE(y * 12), 7));
    RegisterBitmap(kPicture, picture);
    DlgItemTemplate item = Control(ControlKind::StaticPicture, -1, {}, 0, 0, 20, 12, SS_BITMAP);
    item.image = kPicture;
    RegisterDialogTemplate(kPlainDialog, PlainTemplate(160, 166, {item}));

    uitest::SetZoom(2);
    RecordingDlg dlg(kPlainDialog);
    Surface host(0, 0);
    RunModal(dlg, [&](CDialog& d) {
        host = uitest::GrabHostWindow(d);
        // The point lies on the 30 by 20 picture and is given in client pixels, so the dialog must
        // see 10, 10 despite the zoom of 2.
        uitest::InjectStylus(d, uitest::Stylus::Down, {10, 10});
        uitest::InjectStylus(d, uitest::Stylus::Up, {10, 10});
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.m_stylus, (std::vector<StylusEvent>{{WM_LBUTTONDOWN, MK_LBUTTON, {10, 10}},
                                                      {WM_LBUTTONUP, 0, {10, 10}}}));
    ASSERT_EQ(host.width(), 480);
    // At zoom 2 each picture pixel fills a 2 by 2 block, which d walks through: pixel 29, 19
    // covers host columns 58 and 59 in rows 38 and 39.
    for (const CPoint p : {CPoint{0, 0}, CPoint{29, 0}, CPoint{13, 19}, CPoint{29, 19}})
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(host.at(p.x * 2 + d % 2, p.y * 2 + d / 2), picture.at(p.x, p.y));
    EXPECT_EQ(host.at(60, 0), ToPixel(RGB(255, 255, 255)));  // the dialog's screen beside it
}

TEST_F(UiTest, LoadBitmapResourceCopiesTheRegisteredPicture) {
    Surface picture(3, 2);
    // The key colour must come through the copy as an ordinary pixel value. It sits in the last
    // corner, which also catches swapped coordinates.
    picture.row(1)[2] = kKeyPixel;
    RegisterBitmap(kPicture, picture);
    CBitmap bitmap;
    ASSERT_TRUE(LoadBitmapResource(bitmap, kPicture));
    ASSERT_NE(bitmap.surface(), nullptr);
    EXPECT_EQ(bitmap.surface()->width(), 3);
    EXPECT_EQ(bitmap.surface()->height(), 2);
    EXPECT_EQ(bitmap.surface()->at(2, 1), kKeyPixel);
    EXPECT_EQ(bitmap.surface()->at(0, 0), picture.at(0, 0));
    CBitmap missing;
    EXPECT_FALSE(LoadBitmapResource(missing, 9299));
    // A failed load leaves the bitmap object empty.
    EXPECT_FALSE(missing);
}

}  // namespace
