// The About box in its real modal loop: a lift anywhere on the picture, Escape, Enter or Space
// ends it with 0; a press alone or another key leaves it open.
#include <gtest/gtest.h>

#include "DialogTest.h"
#include "dialogs/CAboutDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"

namespace {

using uitest::Stylus;

class CAboutDlgTest : public DialogTest {};

TEST_F(CAboutDlgTest, TapAnywhereOnThePictureClosesWithZero) {
    // Corners and middle of the 240 x 270 picture: the picture lets every tap through.
    for (const CPoint at : {CPoint{0, 0}, CPoint{120, 135}, CPoint{239, 269}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        CAboutDlg dlg;
        bool tapped = false;
        const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
            tapped = uitest::InjectStylus(d, Stylus::Down, at) &&
                     uitest::InjectStylus(d, Stylus::Up, at);
        });
        EXPECT_TRUE(tapped);
        EXPECT_EQ(result, 0);
        EXPECT_NE(result, IDOK);
    }
}

TEST_F(CAboutDlgTest, PressWithoutLiftKeepsItOpen) {
    CAboutDlg dlg;
    bool openAfterPress = false;
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
        ASSERT_TRUE(uitest::InjectStylus(d, Stylus::Down, CPoint{120, 135}));
        ASSERT_TRUE(uitest::InjectStylus(d, Stylus::Move, CPoint{60, 80}));
        uitest::ProcessEvents();
        openAfterPress = uitest::FindRunningDialog(IDD_ABOUT) == &dlg;
    });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(openAfterPress);
    // Only the fixture's close request ended it.
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CAboutDlgTest, EscapeEnterAndSpaceCloseItWithZeroAndOtherKeysDoNot) {
    const struct {
        UINT key;
        bool closes;
    } cases[] = {{VK_ESCAPE, true}, {VK_RETURN, true}, {VK_SPACE, true},
                 {VK_LEFT, false},  {'A', false},      {VK_HOME, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        CAboutDlg dlg;
        const INT_PTR result =
            RunModal(dlg, [&](CDialog& d) { ASSERT_TRUE(uitest::PressKey(d, c.key)); });
        if (HasFatalFailure()) return;
        // A box left open was ended by the fixture's close request.
        EXPECT_EQ(result, c.closes ? 0 : IDCANCEL);
    }
}

}  // namespace
