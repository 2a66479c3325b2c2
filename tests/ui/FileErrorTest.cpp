// A failure thrown by a handler ends that command only: a file error shows the standard
// file-error box, any other failure a box that says why, and the loop goes on with the next event.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

#include "UiTestSupport.h"
#include "platform/files/CFileException.h"
#include "platform/ui/Resources.h"

namespace {

// Makes handlers throw inside a running dialog, then checks the recorded boxes, the dialog's
// result and its counters. SetUp registers the plain template; a test then raises a failure from a
// command, initialisation, timer, paint or the callback itself. The dialog is always ended by a
// separate step, so getting that step's result back shows that the loop outlived the failure.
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
        // Handing out the number of recorded commands lets one result show that kCmdA was recorded
        // even though its handler threw.
        if (id == kCmdB) d.EndDialog(int(dlg.m_commands.size()));
    };
    const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
        // Both commands are queued before either is handled, so kCmdB is already waiting when
        // kCmdA throws.
        d.PostMessage(WM_COMMAND, MAKEWPARAM(kCmdA, 0));
        d.PostMessage(WM_COMMAND, MAKEWPARAM(kCmdB, 0));
    });
    EXPECT_EQ(result, 2);  // both commands ran, the second one ended the dialog
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, error.ErrorMessage());
    EXPECT_EQ(m_boxes[0].caption, u"Skrivo");
    // A file error's box has no icon flag, while the failures in the table below add MB_ICONERROR.
    EXPECT_EQ(m_boxes[0].type, MB_OK);
}

TEST_F(FileErrorTest, FileErrorDuringInitialisationStillRunsTheDialog) {
    RecordingDlg dlg(kPlainDialog);
    // The throw costs a box, not the dialog: the action still runs and its 4 comes back.
    dlg.m_onInit = [](RecordingDlg&) {
        throw CFileException(CFileException::accessDenied, u"\\x");
    };
    EXPECT_EQ(RunModal(dlg, [](CDialog& d) { d.EndDialog(4); }), 4);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(dlg.m_nDestroyed, 1);
}

using CommandFailureTest = FileErrorTest;

constexpr const char16_t* kOutOfMemory = u"There is not enough memory to finish this command.";

TEST_F(CommandFailureTest, EachKindOfFailureEndsItsCommandWithABoxAndTheLoopGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::u16string text;
    };
    // The file system text takes only the error code's message, not the path or the operation. 42
    // covers a thrown value that is no std::exception.
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, kOutOfMemory},
        {"too long", [] { throw std::length_error("vector::reserve"); }, kOutOfMemory},
        {"host file system",
         [] {
             throw std::filesystem::filesystem_error(
                 "is_directory", "/home/someone/.config",
                 std::make_error_code(std::errc::permission_denied));
         },
         u"This command could not be finished because a file or folder could not be reached "
         u"(Permission denied)."},
        {"anything else", [] { throw 42; },
         u"This command could not be finished because of an unexpected error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all the cases, so without this the second case would find two
        // boxes.
        m_boxes.clear();
        RecordingDlg dlg(kPlainDialog);
        dlg.m_onCommand = [&](RecordingDlg& d, UINT id) {
            if (id == kCmdA) c.raise();
            if (id == kCmdB) d.EndDialog(int(d.m_commands.size()));
        };
        const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
            d.PostMessage(WM_COMMAND, MAKEWPARAM(kCmdA, 0));
            d.PostMessage(WM_COMMAND, MAKEWPARAM(kCmdB, 0));
        });
        EXPECT_EQ(result, 2);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, c.text);
        EXPECT_EQ(m_boxes[0].caption, u"Skrivo");
        EXPECT_EQ(m_boxes[0].type, MB_OK | MB_ICONERROR);
    }
}

// Timers, paints and posted tasks enter the program from the loop as commands do.
TEST_F(CommandFailureTest, TimersPaintsAndPostedTasksEndTheirFailuresThere) {
    RecordingDlg dlg(kPlainDialog);
    bool failPaint = false;
    dlg.m_onPaint = [&](CDC&) {
        if (failPaint) throw std::bad_alloc();
    };
    dlg.m_onTimer = [](RecordingDlg&, UINT_PTR) { throw std::bad_alloc(); };
    dlg.m_onCommand = [](RecordingDlg& d, UINT id) {
        if (id == kCmdB) d.EndDialog(7);
    };
    uitest::WhenDialogRuns(kPlainDialog, [&](CDialog& d) {
        // The interval is far too long to run out during the test, so only FireTimer sets the
        // timer off.
        d.SetTimer(5, 100000, nullptr);
        EXPECT_TRUE(uitest::FireTimer(d, 5));
        // Set only now because the paint at first show has to succeed; the one that Invalidate
        // asks for then throws.
        failPaint = true;
        d.Invalidate();
        uitest::ProcessEvents();
        failPaint = false;
        // Posted before the throw, since nothing after it in this callback runs and the dialog
        // still needs a command to end it.
        d.PostMessage(WM_COMMAND, MAKEWPARAM(kCmdB, 0));
        throw std::bad_alloc();
    });
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(dlg.m_timers.size(), 1u);
    EXPECT_EQ(dlg.m_nPaints, 2);
    // One box each for the timer, the second paint and the callback's own throw.
    ASSERT_EQ(m_boxes.size(), 3u);
    for (const MessageBoxRequest& box : m_boxes) EXPECT_EQ(box.text, kOutOfMemory);
}

}  // namespace
