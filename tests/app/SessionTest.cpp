// The note window and the desktop around it: the autosave's timer (started as the pen lifts and
// after a clear or an undo, stopped while the pen is down, writing the page when it fires), and the
// end of the desktop session by a signal, from inside a message box or a dialog, which ends them as
// Cancel would and the window as "ok" does, with the page saved.
#include <csignal>
#include <fstream>
#include <iterator>

#include "platform/ui/CWinApp.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SessionTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoteWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
    }
    void TearDown() override {
        uitest::ResetSessionEnd();
        NoteWindowTest::TearDown();
    }
    static void Stroke(CNoteDlg& dlg, int y) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{10, y}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, CPoint{60, y}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{60, y}));
    }
    static bool InkedOnDisk(const std::string& page, int x, int y) {
        // Stored rows go bottom first; the default ink is white.
        const std::size_t at = 14 + std::size_t(267 - y) * 240 * 3 + std::size_t(x) * 3;
        return page.size() > at + 2 && page.compare(at, 3, "\xff\xff\xff") == 0;
    }
    std::filesystem::path PageFile() const { return HostSaveFolder() / "notefile0.dat"; }
    static int AutosaveTimer(CNoteDlg& dlg) {
        return uitest::TimerInterval(dlg, CNoteDlg::kAutosaveTimer);
    }
};

TEST_F(SessionTest, TheAutosaveRunsASecondAfterThePenLiftsAndWritesOnlyAChangedPage) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_EQ(AutosaveTimer(dlg), 0);
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{10, 50}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, CPoint{60, 50}));
        EXPECT_EQ(AutosaveTimer(dlg), 0);
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{60, 50}));
        EXPECT_EQ(AutosaveTimer(dlg), 1000);
        // The pen down again: the second starts again when it lifts.
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{10, 60}));
        EXPECT_EQ(AutosaveTimer(dlg), 0);
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{10, 60}));
        EXPECT_EQ(AutosaveTimer(dlg), 1000);
        EXPECT_FALSE(std::filesystem::exists(PageFile()));

        ASSERT_TRUE(uitest::FireTimer(dlg, CNoteDlg::kAutosaveTimer));
        EXPECT_EQ(AutosaveTimer(dlg), 0);
        dlg.GetBook()->FinishAutosave();
        uitest::ProcessEvents();
        const std::string saved = FileBytes(PageFile());
        EXPECT_TRUE(InkedOnDisk(saved, 30, 50));
        EXPECT_FALSE(dlg.GetCanvas()->IsModified());
        // Nothing changed since: neither the timer nor anything else writes.
        EXPECT_EQ(AutosaveTimer(dlg), 0);
        const auto written = std::filesystem::last_write_time(PageFile());
        uitest::ProcessEvents();
        EXPECT_EQ(std::filesystem::last_write_time(PageFile()), written);

        // A clear changes the page as a stroke does.
        AnswerNext(IDYES);
        ASSERT_TRUE(uitest::ChooseMenuItem(dlg, ID_CLEAR_NOTE));
        uitest::ProcessEvents();
        EXPECT_EQ(AutosaveTimer(dlg), 1000);
        ASSERT_TRUE(uitest::FireTimer(dlg, CNoteDlg::kAutosaveTimer));
        dlg.GetBook()->FinishAutosave();
        EXPECT_FALSE(InkedOnDisk(FileBytes(PageFile()), 30, 50));

        // So does an undo: the stroke comes back, and so does it on disk.
        ASSERT_TRUE(uitest::PressKey(dlg, 'Z', MK_CONTROL));
        EXPECT_EQ(AutosaveTimer(dlg), 1000);
        ASSERT_TRUE(uitest::FireTimer(dlg, CNoteDlg::kAutosaveTimer));
        dlg.GetBook()->FinishAutosave();
        EXPECT_TRUE(InkedOnDisk(FileBytes(PageFile()), 30, 50));
    });
    EXPECT_TRUE(m_boxes.size() == 1u && m_boxes[0].text == u"Clear current note?");
}

struct EndCase {
    const char* name;
    int signal;
    bool inMessageBox;  // else inside the Tools dialog
};

TEST_F(SessionTest, ASignalEndsBoxAndDialogAsCancelAndTheWindowAsOkWithThePageSaved) {
    const EndCase cases[] = {
        {"SIGTERM in the Clear question", SIGTERM, true},
        {"SIGINT in the Clear question", SIGINT, true},
        {"SIGHUP in the Tools dialog", SIGHUP, false},
    };
    uitest::InstallSessionEnd();
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FreshStart());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        uitest::ResetSessionEnd();
        CWinApp app;
        bool toolsEnded = false;
        const INT_PTR result = RunNoteWindow([&](CNoteDlg& dlg) {
            app.m_pMainWnd = &dlg;
            ASSERT_NO_FATAL_FAILURE(Stroke(dlg, 50));
            if (c.inMessageBox) {
                // A real box, with nobody to answer it: only the signal ends it.
                SetMessageBoxAnswerer({});
                WhenMessageBoxShows([&c] { std::raise(c.signal); });
                ASSERT_TRUE(uitest::ChooseMenuItem(dlg, ID_CLEAR_NOTE));
            } else {
                uitest::WhenDialogRuns(IDD_TOOLS, [&c](CDialog&) { std::raise(c.signal); });
                ASSERT_TRUE(uitest::ChooseMenuItem(dlg, ID_TOOLS));
            }
            uitest::ProcessEvents();
            toolsEnded = uitest::FindRunningDialog(IDD_TOOLS) == nullptr;
            EXPECT_TRUE(dlg.HasEnded());
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(toolsEnded);
        // The question was answered No: the page was not cleared, and it is saved as it was.
        EXPECT_TRUE(InkedOnDisk(FileBytes(PageFile()), 30, 50));
        int recent = 0;
        EXPECT_TRUE(ReadStoredInt(u"recentpg", &recent));
        EXPECT_EQ(recent, 1);
    }
}

TEST_F(SessionTest, TheSessionManagersSaveRequestSavesThePageAndTheWindowRunsOn) {
    CWinApp app;
    RunNoteWindow([&](CNoteDlg& dlg) {
        app.m_pMainWnd = &dlg;
        ASSERT_NO_FATAL_FAILURE(Stroke(dlg, 70));
        app.OnSaveSession();
        EXPECT_TRUE(InkedOnDisk(FileBytes(PageFile()), 30, 70));
        EXPECT_EQ(uitest::FindRunningDialog(IDD_NOTE_DIALOG), &dlg);
    });
}

}  // namespace
