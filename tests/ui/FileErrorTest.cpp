// A file error thrown by a handler ends that command only: the standard file-error box is shown
// and the loop goes on with the next event.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/files/CFileException.h"
#include "platform/ui/Resources.h"

namespace {

class FileErrorTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46));
    }
};

TEST_F(FileErrorTest, HandlersFileErrorBecomesAMessageBoxAndTheLoopGoesOn) {
    const CFileException error(CFileException::diskFull, u"\\My documents\\notefile0.dat");
    RecordingDlg dlg(kPlainDialog);
    dlg.m_onCommand = [&](RecordingDlg& d, UINT id) {
        if (id == kCmdA) throw error;
        if (id == kCmdB) d.EndDialog(int(dlg.m_commands.size()));
    };
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
        d.PostMessage(WM_COMMAND, MAKEWPARAM(kCmdA, 0));
        d.PostMessage(WM_COMMAND, MAKEWPARAM(kCmdB, 0));
    });
    EXPECT_EQ(result, 2);  // both commands ran, the second one ended the dialog
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, error.ErrorMessage());
    EXPECT_EQ(m_boxes[0].caption, u"Skrivo");
    EXPECT_EQ(m_boxes[0].type, MB_OK);
}

TEST_F(FileErrorTest, FileErrorDuringInitialisationStillRunsTheDialog) {
    RecordingDlg dlg(kPlainDialog);
    dlg.m_onInit = [](RecordingDlg&) {
        throw CFileException(CFileException::accessDenied, u"\\x");
    };
    EXPECT_EQ(RunModal(dlg, [](CDialog& d) { d.EndDialog(4); }), 4);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(dlg.m_nDestroyed, 1);
}

}  // namespace
