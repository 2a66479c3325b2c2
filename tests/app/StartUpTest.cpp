// Starting and ending the note window: the first start, the settings it reads and writes, the
// page it opens, and each way of ending it.
#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/FileFaults.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiTest.h"
#include "res/Bitmaps.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

// Counts calls to the virtual DestroyWindow, so a test can tell a teardown that was skipped (0) or
// repeated (2) from a proper one (1). The count goes up before the base call, so it covers calls,
// not successes.
class CountingNoteDlg : public CNoteDlg {
  public:
    BOOL DestroyWindow() override {
        ++m_nDestroyed;
        return CNoteDlg::DestroyWindow();
    }
    int m_nDestroyed = 0;
};

// Counts the direct entries of the folder, whatever their kind, without going into subfolders.
// This form of directory_iterator throws when the folder is missing, so a test that is unsure of
// the folder asserts that it exists first.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// A failed ASSERT returns from this helper alone, and then the Up is not sent. A caller that must
// stop as well wraps the call in ASSERT_NO_FATAL_FAILURE or checks HasFatalFailure later.
void Tap(CWnd& wnd, int x, int y) {
    ASSERT_TRUE(uitest::InjectStylus(wnd, uitest::Stylus::Down, CPoint{x, y}));
    ASSERT_TRUE(uitest::InjectStylus(wnd, uitest::Stylus::Up, CPoint{x, y}));
}

}  // namespace

TEST_F(NoteWindowTest, FirstStartShowsTheAboutBoxOnceThenABlankPenPage) {
    // A known desktop makes the expected paper colour a constant. At 80 percent a fifth of the
    // white shows through, 51 in each channel, which is all the blue there is in RGB(255, 152,
    // 51).
    SetDesktopPicture(Surface(240, 320));  // white under the window
    std::vector<std::string> order;
    // Registered before the run because the about box comes up inside it, ahead of the note
    // window. Both handlers append to the same vector, which records the sequence.
    uitest::WhenDialogRuns(IDD_ABOUT, [&](CDialog& about) {
        order.push_back("about");
        ASSERT_NO_FATAL_FAILURE(Tap(about, 100, 100));
    });
    RunNoteWindow([&](CNoteDlg& dlg) {
        order.push_back("note");
        EXPECT_EQ(dlg.GetToolCombo()->GetCurSel(), 1);
        EXPECT_EQ(dlg.GetTool(), 2);
        EXPECT_EQ(dlg.GetBook()->GetCount(), 1);
        const Surface screen = uitest::ReadScreen(dlg);
        EXPECT_EQ(screen.width(), 240);
        EXPECT_EQ(screen.height(), 268);
        // Orange at the default 80 percent over the white desktop.
        EXPECT_TRUE(PixelsNotEqual(screen, ToPixel(RGB(255, 152, 51))).empty());
    });
    // An ASSERT in a lambda leaves just that lambda, so the test body has to ask for itself
    // whether to go on.
    if (HasFatalFailure()) return;
    EXPECT_EQ(order, (std::vector<std::string>{"about", "note"}));

    int value = 0;
    unsigned type = 0;
    ASSERT_TRUE(ReadStoredInt(u"run", &value, &type));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(type, 3u);  // REG_BINARY
    ASSERT_TRUE(ReadStoredInt(u"currtool", &value));
    EXPECT_EQ(value, 2);
    // The stored page number counts from 1, while GetCurrent counts from 0: the first page is
    // stored as 1.
    ASSERT_TRUE(ReadStoredInt(u"recentpg", &value));
    EXPECT_EQ(value, 1);
    // The run creates the folder but writes no file, since the blank page was never changed. The
    // assertion also keeps FilesIn from throwing on a missing folder.
    ASSERT_TRUE(std::filesystem::is_directory(HostSaveFolder()));
    EXPECT_EQ(FilesIn(HostSaveFolder()), 0u);
    EXPECT_TRUE(m_boxes.empty());

    // This start finds recentpg at 1 but no page file in the folder, and has to accept that
    // without a message box.
    RunNoteWindow([&](CNoteDlg&) { order.push_back("note"); });
    EXPECT_EQ(order, (std::vector<std::string>{"about", "note", "note"}));
    EXPECT_TRUE(m_boxes.empty()) << "no Open note failure after a run that saved nothing";
}

// Task bars and switchers pick the size they show from the window's icon: each must be there,
// and be the program's icon at that size, not one picture scaled by the desktop.
TEST_F(NoteWindowTest, TheWindowIconHoldsTheIconAtEverySize) {
    ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
    // The note window loads its icon through the application object, as the program does.
    const CWinApp app;
    RunNoteWindow([&](CNoteDlg& dlg) {
        const std::vector<Surface> pictures = uitest::ReadWindowIcon(dlg);
        // Fatal, because the loop indexes kMainIconSizes by position in this vector, and a longer
        // vector would run past the end of the table.
        ASSERT_EQ(pictures.size(), std::size(kMainIconSizes));
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(kMainIconSizes[i]);
            const std::unique_ptr<Surface> icon = LoadResIcon(IDR_MAINFRAME, kMainIconSizes[i]);
            // The dimensions must match before the pixels are compared: std::equal reads width
            // times height pixels from both buffers and does not know where the second one ends.
            ASSERT_EQ(pictures[i].width(), icon->width());
            ASSERT_EQ(pictures[i].height(), icon->height());
            EXPECT_TRUE(std::equal(icon->data(), icon->data() + icon->width() * icon->height(),
                                   pictures[i].data()));
        }
    });
}

TEST_F(NoteWindowTest, EachWayOfEndingTearsDownOnceAndKeepsThePage) {
    struct Way {
        const char* name;
        std::function<void(CNoteDlg&)> end;
        // Differs for each way (0, IDOK, IDCANCEL), so the result of DoModal shows which path
        // ended the dialog.
        INT_PTR result;
    };
    const std::vector<Way> ways = {
        {"Exit", [](CNoteDlg& d) { uitest::ChooseMenuItem(d, ID_EXIT); }, 0},
        {"ok button", [](CNoteDlg& d) { uitest::PressTaskBarOk(d); }, IDOK},
        {"close box", [](CNoteDlg& d) { uitest::RequestClose(d); }, IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Without a reset for each way, the page file left by the previous way would satisfy the
        // checks below.
        FreshStart();
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"ink", 7));
        CountingNoteDlg dlg;
        // Has to be set up before DoModal, which does not return until the dialog ends. The tap
        // changes the page, so that ending the dialog has something to save.
        uitest::WhenDialogRuns(IDD_NOTE_DIALOG, [&](CDialog&) {
            Tap(dlg, 3, 4);
            way.end(dlg);  // even after a failed tap, or the run would never end
        });
        const INT_PTR result = dlg.DoModal();
        if (HasFatalFailure()) return;
        EXPECT_EQ(result, way.result);
        EXPECT_EQ(dlg.m_nDestroyed, 1);
        const auto page = HostSaveFolder() / "notefile0.dat";
        ASSERT_TRUE(std::filesystem::exists(page));
        // 240 x 268 is 64320 pixels, at 3 bytes each 192960, plus 14 makes 192974. An exact size
        // also catches a page that was cut short.
        EXPECT_EQ(std::filesystem::file_size(page), 14u + 240u * 268u * 3u);
        int recent = 0;
        ASSERT_TRUE(ReadStoredInt(u"recentpg", &recent));
        EXPECT_EQ(recent, 1);
    }
}

TEST_F(NoteWindowTest, OpensTheRecentPageOrElseTheFirstStoredOne) {
    ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
    ASSERT_NO_FATAL_FAILURE(StoreInt(u"ink", 7));
    // Marks each page with a dot in row 0, in the column equal to its index, so the ink alone
    // shows later which page was opened. The first page is there from the start, so only four are
    // added.
    RunNoteWindow([&](CNoteDlg& dlg) {
        for (int page = 0; page < 5; ++page) {
            if (page > 0) uitest::SendCommand(dlg, ID_NEW_NOTE);
            ASSERT_NO_FATAL_FAILURE(Tap(dlg, page, 0));
        }
    });
    if (HasFatalFailure()) return;
    // Pairs a stored number, from 1, with the index to open, from 0: 3 opens 2 and 5 opens 4.
    // Numbers outside 1 to 5 fall back to 0. INT_MIN is included because subtracting 1 from it
    // before a range check would overflow.
    const struct {
        int recent;
        int current;
    } cases[] = {{3, 2}, {5, 4}, {0, 0}, {6, 0}, {-2, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recent);
        // Stored anew for each case, since a run writes recentpg itself when it ends.
        ASSERT_NO_FATAL_FAILURE(StoreInt(u"recentpg", c.recent));
        RunNoteWindow([&](CNoteDlg& dlg) {
            EXPECT_EQ(dlg.GetBook()->GetCount(), 5);
            EXPECT_EQ(dlg.GetBook()->GetCurrent(), c.current);
            const Surface& ink = *dlg.GetCanvas()->GetInkDC()->GetSurface();
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(ink.at(x, 0) != kKeyPixel, x == c.current) << "column " << x;
        });
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(NoteWindowTest, AStrayPageFileFarPastTheLastMakesNoPhantomPagesAndLosesNoInk) {
    MarkNotFirstStart();
    StoreInt(u"ink", 7);
    RunNoteWindow([&](CNoteDlg& dlg) {
        Tap(dlg, 0, 0);
        uitest::SendCommand(dlg, ID_NEW_NOTE);
        Tap(dlg, 1, 0);
    });
    // The number is INT_MAX - 1, the largest index whose count, one more, still fits an int. A
    // count taken from the highest file number would therefore come out as 2147483647 instead of
    // 2.
    const std::filesystem::path stray = HostSaveFolder() / "notefile2147483646.dat";
    std::filesystem::copy_file(HostSaveFolder() / "notefile1.dat", stray);
    // Time and bytes are both kept, because rewriting the file with the same content would show in
    // the time alone.
    const auto strayTime = std::filesystem::last_write_time(stray);
    const auto strayBytes = ReadHostFile(stray);

    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_EQ(dlg.GetBook()->GetCount(), 2);
        uitest::SendCommand(dlg, ID_LAST_PAGE);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 1);
        uitest::SendCommand(dlg, ID_NEW_NOTE);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 2);
        Tap(dlg, 2, 0);
    });
    int recent = 0;
    ASSERT_TRUE(ReadStoredInt(u"recentpg", &recent));
    EXPECT_EQ(recent, 3);
    // The count 3 as four little-endian bytes. The explicit length is needed, as a string built
    // from the bare literal would stop at the first zero byte.
    EXPECT_EQ(ReadHostFile(HostSaveFolder() / "note.info"), std::string("\x03\0\0\0", 4));
    EXPECT_FALSE(std::filesystem::exists(HostSaveFolder() / "notefile3.dat"));
    EXPECT_EQ(ReadHostFile(stray), strayBytes);
    EXPECT_EQ(std::filesystem::last_write_time(stray), strayTime);

    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_EQ(dlg.GetBook()->GetCount(), 3);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 2);
        const Surface& ink = *dlg.GetCanvas()->GetInkDC()->GetSurface();
        for (int x = 0; x < 3; ++x) EXPECT_EQ(ink.at(x, 0) != kKeyPixel, x == 2) << "column " << x;
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(NoteWindowTest, SaveFailureOnClosingLetsTheUserStay) {
    ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
    ASSERT_NO_FATAL_FAILURE(StoreInt(u"ink", 7));
    RunNoteWindow([&](CNoteDlg& dlg) {
        ASSERT_NO_FATAL_FAILURE(Tap(dlg, 8, 8));
        // A page file takes 192974 bytes, so the save breaks off part of the way through.
        FileFaults::FailWritesAfter(1000);
        // Must come before the command, since the message box opens and is answered while
        // SendCommand runs. IDNO keeps the window open.
        AnswerNext(IDNO);
        uitest::SendCommand(dlg, ID_EXIT);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(uitest::FindRunningDialog(IDD_NOTE_DIALOG), &dlg) << "still running";
        EXPECT_TRUE(dlg.GetCanvas()->IsModified());
        EXPECT_FALSE(std::filesystem::exists(HostSaveFolder() / "notefile0.dat"));
        // Lifted while the window still runs: the page is still modified, and the save at the end
        // of this run has to succeed for the file check below.
        FileFaults::Reset();
    });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(std::filesystem::exists(HostSaveFolder() / "notefile0.dat"));
    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_NE(dlg.GetCanvas()->GetInkDC()->GetSurface()->at(8, 8), kKeyPixel);
    });
}

namespace {

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, so a lost page shows up as a difference from its earlier content.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A start-up that fails on a file ends with the file error and runs no window: a window on a book
// that did not open would show a blank page 1 and could save it over the stored one.
TEST_F(NoteWindowTest, AFailedStartUpTellsWhyAndLeavesEveryPageAsItWas) {
    MarkNotFirstStart();
    StoreInt(u"ink", 7);
    RunNoteWindow([&](CNoteDlg& dlg) {
        Tap(dlg, 3, 3);
        uitest::SendCommand(dlg, ID_NEW_NOTE);
        Tap(dlg, 4, 4);
    });
    const std::filesystem::path folder = HostSaveFolder();
    // Stands in for a parked page that start-up has to recover by renaming. It copies page 0, so
    // its bytes can be recognised after the recovery.
    std::filesystem::copy_file(folder / "notefile0.dat", folder / "notetemp.dat");
    const std::string page0 = Bytes(folder / "notefile0.dat");
    const std::string page1 = Bytes(folder / "notefile1.dat");
    m_boxes.clear();

    FileFaults::FailRename(1);  // the parked page's recovery at start-up
    {
        // The block ends the dialog's life before the faults are reset, so its whole teardown
        // happens with the rename fault in place.
        CountingNoteDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.GetBook(), nullptr);
        EXPECT_EQ(dlg.m_nDestroyed, 1);
    }
    FileFaults::Reset();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_boxes[0].text.starts_with(u"Could not rename")) << m_boxes[0].type;
    EXPECT_NE(m_boxes[0].text.find(u"notetemp.dat"), std::u16string::npos);
    EXPECT_EQ(Bytes(folder / "notefile0.dat"), page0);
    EXPECT_EQ(Bytes(folder / "notefile1.dat"), page1);
    EXPECT_TRUE(std::filesystem::exists(folder / "notetemp.dat"));
    // The two pages, notetemp.dat and note.info: the failed start neither added a file nor removed
    // one.
    EXPECT_EQ(FilesIn(folder), 4u);
    int recent = 0;
    ASSERT_TRUE(ReadStoredInt(u"recentpg", &recent));
    // Still the second page from the first run; a failed start must not put its own page number
    // here.
    EXPECT_EQ(recent, 2);

    // With renames working again, the parked page is appended as index 2, which makes three pages,
    // and recentpg 2 opens index 1.
    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_EQ(dlg.GetBook()->GetCount(), 3);
        EXPECT_EQ(dlg.GetBook()->GetCurrent(), 1);
    });
    EXPECT_EQ(Bytes(folder / "notefile2.dat"), page0);
}
