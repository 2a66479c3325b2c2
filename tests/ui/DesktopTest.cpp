// Before an application window is first drawn its screen holds the desktop under the application
// area: here, headless, the program's desktop picture from row 26 down.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Resources.h"

namespace {

// Sets a striped desktop picture and reads each window's screen during its initialization, before
// it draws. An application window must hold the picture from row 26 on, while a plain dialog
// starts white even though the picture is still set.
class DesktopTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kAppDialog, AppTemplate());
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46));
    }
};

// Neighbouring rows differ, so a shift by one row shows; BYTE wraps, so row 256 has row 0's colour
// again.
Pixel Stripe(int y) {
    return ToPixel(RGB(BYTE(y), BYTE(255 - y), 40));
}

TEST_F(DesktopTest, ApplicationWindowStartsWithTheDesktopUnderItsApplicationArea) {
    Surface desktop(240, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) desktop.row(y)[x] = Stripe(y);
    SetDesktopPicture(desktop);

    RecordingDlg app(kAppDialog);
    Surface atInit(0, 0);
    app.m_onInit = [&](RecordingDlg& d) {
        atInit = uitest::ReadScreen(d);
        d.EndDialog(IDOK);
    };
    app.DoModal();
    ASSERT_EQ(atInit.width(), 240);
    ASSERT_EQ(atInit.height(), 268);
    int wrong = 0;
    // Window row 0 is picture row 26, and the last row, 267, is row 293.
    for (int y = 0; y < 268; ++y)
        for (int x = 0; x < 240; ++x) wrong += atInit.at(x, y) != Stripe(y + 26);
    EXPECT_EQ(wrong, 0);

    RecordingDlg plain(kPlainDialog);
    Surface plainAtInit(0, 0);
    plain.m_onInit = [&](RecordingDlg& d) {
        plainAtInit = uitest::ReadScreen(d);
        d.EndDialog(IDOK);
    };
    plain.DoModal();
    EXPECT_EQ(plainAtInit.at(0, 0), ToPixel(RGB(255, 255, 255)));
}

}  // namespace
