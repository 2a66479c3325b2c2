// "Setting..." from the note window: the paper retinted at the new opacity, the page number in
// the new corner, and the pages following a new save folder, whole or not at all.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "browser/CFolderDlg.h"
#include "platform/files/DevicePath.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Folder.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"
#include "settings/CSettingsDlg.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

constexpr Pixel kBlack = ToPixel(RGB(0, 0, 0));

class SettingsCommandTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        NoteWindowTest::SetUp();
        MarkNotFirstStart();
    }
    // Runs "Setting..." with the action done in the dialog before OK.
    static void Settings(CNoteDlg& dlg, const std::function<void(CSettingsDlg&)>& action) {
        uitest::WhenDialogRuns(IDD_SETTINGS, [action](CDialog& d) {
            action(static_cast<CSettingsDlg&>(d));
            ASSERT_TRUE(uitest::PressButton(d, IDOK));
        });
        ASSERT_TRUE(uitest::ChooseMenuItem(dlg, ID_SETTINGS));
        uitest::ProcessEvents();
    }
    static void Tap(CNoteDlg& dlg, int x, int y) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{x, y}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{x, y}));
    }
    // Three saved pages, page k inked at (k, 0); ends on the last.
    static void MakePages(CNoteDlg& dlg) {
        for (int page = 0; page < 3; ++page) {
            if (page > 0) uitest::SendCommand(dlg, ID_NEW_NOTE);
            Tap(dlg, page, 0);
        }
        uitest::SendCommand(dlg, ID_FIRST_PAGE);
    }
    static std::vector<std::string> NoteFiles(const std::filesystem::path& folder) {
        std::vector<std::string> out;
        if (!std::filesystem::is_directory(folder)) return out;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Which pages, first to last, have their own dot: page k is inked at (k, 0).
    static std::vector<int> InkedPages(CNoteDlg& dlg) {
        std::vector<int> out;
        for (int i = 0; i < dlg.GetBook()->GetCount(); ++i) {
            const CInkCanvas* canvas = dlg.GetBook()->GoToPage(i);
            const Surface& ink = *const_cast<CInkCanvas*>(canvas)->GetInkDC()->GetSurface();
            for (int x = 0; x < 3; ++x)
                if (ink.at(x, 0) != kKeyPixel) out.push_back(x);
        }
        return out;
    }
    std::filesystem::path HostNewFolder() const { return m_root / "Elsewhere" / "Skrivo Doc"; }
    // In the Setting dialog: "...", then the top-level folder of that name chosen in the browser
    // (none for an empty name) and OK.
    static void BrowseTo(CSettingsDlg& settings, const std::u16string& name) {
        uitest::WhenDialogRuns(IDD_BROWSE, [name](CDialog& d) {
            auto& browser = static_cast<CFolderDlg&>(d);
            const HTREEITEM root = browser.m_tree.GetRootItem();
            EXPECT_TRUE(uitest::TapTreeButton(browser, IDC_FOLDER_TREE, root));
            for (HTREEITEM item = browser.m_tree.GetChildItem(root); item != nullptr;
                 item = browser.m_tree.GetNextSiblingItem(item))
                if (browser.m_tree.GetItemText(item) == name) {
                    EXPECT_TRUE(uitest::TapTreeItem(browser, IDC_FOLDER_TREE, item));
                }
            EXPECT_TRUE(uitest::PressButton(browser, IDOK));
        });
        EXPECT_TRUE(uitest::PressButton(settings, IDC_BROWSE));
        uitest::ProcessEvents();
    }
};

const std::u16string kNewFolder = u"\\Elsewhere\\Skrivo Doc";

// Three pages in the folder of a running window, which holds the folder's lock file as well.
const std::vector<std::string> kThreePages = {"note.info", "notefile0.dat", "notefile1.dat",
                                              "notefile2.dat", "notelock.dat"};

TEST_F(SettingsCommandTest, OpacityZeroLeavesThePaperAsTheCapturedScreen) {
    Surface desktop(240, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) desktop.row(y)[x] = ToPixel(RGB(x, y % 256, (x * y) % 256));
    SetDesktopPicture(desktop);
    RunNoteWindow([&](CNoteDlg& dlg) {
        Settings(dlg, [](CSettingsDlg& d) { uitest::DragSlider(d, IDC_OPACITY_SLIDER, 0); });
        EXPECT_EQ(dlg.GetPaper()->GetOpacity(), 0);
        const Surface screen = uitest::ReadScreen(dlg);
        int wrong = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                wrong += screen.at(x, y) != desktop.at(x, y + 26);
        EXPECT_EQ(wrong, 0);
    });
    int opacity = -1;
    ASSERT_TRUE(ReadStoredInt(u"opacity", &opacity));
    EXPECT_EQ(opacity, 0);
}

TEST_F(SettingsCommandTest, TheNextPageNumberGoesToTheNewCorner) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        Settings(dlg, [](CSettingsDlg& d) { uitest::ChooseComboItem(d, IDC_PAGENO_COMBO, 3); });
        uitest::SendCommand(dlg, ID_NEXT_PAGE);
        const Surface screen = uitest::ReadScreen(dlg);
        // The box's outline at the bottom right, none at the top left.
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(screen.at(210 + i, 238), kBlack) << i;
            EXPECT_EQ(screen.at(239, 238 + i), kBlack) << i;
            EXPECT_NE(screen.at(i, 0), kBlack) << i;
        }
    });
}

TEST_F(SettingsCommandTest, ANewFolderTakesThePagesAndTheNextStartOpensThemThere) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        ASSERT_TRUE(Folder::Create(u"\\Elsewhere"));
        Settings(dlg, [](CSettingsDlg& d) { BrowseTo(d, u"Elsewhere"); });
        EXPECT_EQ(dlg.GetBook()->GetFolder(), kNewFolder);
        EXPECT_TRUE(NoteFiles(HostSaveFolder()).empty());
        EXPECT_EQ(NoteFiles(HostNewFolder()), kThreePages);
        // Setting the same folder again moves nothing.
        FileFaults::Reset();
        Settings(dlg, [](CSettingsDlg&) {});
        EXPECT_EQ(FileFaults::RenameCount(), 0);
    });
    EXPECT_EQ(CAppSettings().ReadSavePath(), kNewFolder);
    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_EQ(dlg.GetBook()->GetFolder(), kNewFolder);
        EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2}));
    });
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SettingsCommandTest, AMoveThatFailsPartWayLeavesEverythingWhereItWas) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        ASSERT_TRUE(Folder::Create(u"\\Elsewhere"));
        Settings(dlg, [](CSettingsDlg& d) {
            BrowseTo(d, u"Elsewhere");
            FileFaults::Reset();
            FileFaults::FailRename(3);  // after the record and the first page
        });
        FileFaults::Reset();
        EXPECT_EQ(dlg.GetBook()->GetFolder(), u"\\My documents\\Skrivo Doc");
        EXPECT_EQ(NoteFiles(HostSaveFolder()), kThreePages);
        EXPECT_TRUE(NoteFiles(HostNewFolder()).empty());
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].text.find(kNewFolder), std::u16string::npos);
        EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2}));
    });
    EXPECT_EQ(CAppSettings().ReadSavePath(), u"\\My documents\\Skrivo Doc");
    RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2})); });
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(SettingsCommandTest, ASettingsFileThatCannotBeWrittenIsToldOnceAndMovesNothing) {
    // A folder where the settings file's new copy would be made: no write reaches the file.
    const std::filesystem::path blocker = m_registry.string() + ".new";
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        ASSERT_TRUE(Folder::Create(u"\\Elsewhere"));
        Settings(dlg, [&](CSettingsDlg& d) {
            BrowseTo(d, u"Elsewhere");
            std::filesystem::create_directories(blocker);
        });
        EXPECT_EQ(dlg.GetBook()->GetFolder(), u"\\My documents\\Skrivo Doc");
        EXPECT_EQ(NoteFiles(HostSaveFolder()), kThreePages);
        EXPECT_TRUE(NoteFiles(HostNewFolder()).empty());
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text,
                  u"The settings could not be saved: their file " + CAppSettings::FileName() +
                      u" cannot be written. The notes were not moved and stay in \\My "
                      u"documents\\Skrivo Doc.");
        EXPECT_NE(CAppSettings::FileName().find(u"registry.reg"), std::u16string::npos);
        // A change with no new folder is told just the same, once.
        Settings(dlg, [](CSettingsDlg& d) { uitest::DragSlider(d, IDC_OPACITY_SLIDER, 10); });
        ASSERT_EQ(m_boxes.size(), 2u);
        EXPECT_EQ(m_boxes[1].text, u"The settings could not be saved: their file " +
                                       CAppSettings::FileName() + u" cannot be written.");
        std::filesystem::remove(blocker);
    });
    EXPECT_EQ(CAppSettings().ReadSavePath(), u"\\My documents\\Skrivo Doc");
    RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2})); });
    EXPECT_EQ(m_boxes.size(), 2u);
}

TEST_F(SettingsCommandTest, ASavePathThatIsNoDevicePathKeepsThePagesInTheDefaultFolder) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        // OK in the browser with no folder chosen: "Skrivo Doc" alone.
        Settings(dlg, [](CSettingsDlg& d) { BrowseTo(d, {}); });
        EXPECT_EQ(dlg.GetBook()->GetFolder(), u"\\My documents\\Skrivo Doc");
        EXPECT_EQ(NoteFiles(HostSaveFolder()), kThreePages);
        EXPECT_FALSE(std::filesystem::exists(m_root / "Skrivo Doc"));
    });
    RunNoteWindow([&](CNoteDlg& dlg) { EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2})); });
    EXPECT_TRUE(m_boxes.empty());
}

// A kill at any file operation from Setting's OK to the end of the move, for real: the window runs
// in a child process under strace, which kills it with SIGKILL at the n-th system call that
// touches a note file or either folder, for n = 1, 2, ... until the child runs to its end. After
// each kill a new start must open every page, from the folder then stored, with the other
// folder holding none of them. The settings file is left out of the count: each of its writes is
// a new file renamed over the old, so a kill inside one leaves it as before or after, and the
// kills at the note files' operations just before and after it see both.
constexpr const char* kKillChildBase = "SKRIVO_SETTING_KILL_BASE";

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::filesystem::path candidate =
            std::filesystem::path(rest.substr(0, colon)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return {};
}

// The run the parent kills: the prepared device, Setting..., the new folder chosen, OK. A test of
// its own only in the child, which the parent starts with the device's folder in the environment.
class SettingsKillChild : public SettingsCommandTest {
  public:
    void TestBody() override {
        const std::filesystem::path base = std::getenv(kKillChildBase);
        DevicePath::SetRoot(base / "root");
        Registry::SetFile(base / "config" / "skrivo" / "registry.reg");
        Registry::Forget();
        RunNoteWindow([&](CNoteDlg& dlg) {
            Settings(dlg, [](CSettingsDlg& d) { BrowseTo(d, u"Elsewhere"); });
        });
    }
};

const bool kKillChildRegistered = [] {
    if (std::getenv(kKillChildBase) == nullptr) return false;
    testing::RegisterTest("SettingsKillChild", "Run", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> SettingsCommandTest* { return new SettingsKillChild; });
    return true;
}();

TEST_F(SettingsCommandTest, SettingChangeSurvivesAKillAtEveryFileOperation) {
    const std::string strace = FindOnPath("strace");
    if (strace.empty()) GTEST_SKIP() << "strace is not installed";
    RunNoteWindow([&](CNoteDlg& dlg) {
        MakePages(dlg);
        ASSERT_TRUE(Folder::Create(u"\\Elsewhere"));
    });
    ASSERT_FALSE(HasFatalFailure());
    // The device as it stands, copied back before each run.
    const std::filesystem::path kept = m_base / "kept";
    std::filesystem::create_directories(kept);
    std::filesystem::copy(m_base / "root", kept / "root", std::filesystem::copy_options::recursive);
    std::filesystem::copy(m_base / "config", kept / "config",
                          std::filesystem::copy_options::recursive);

    std::vector<std::string> watched;
    for (const std::filesystem::path& folder : {HostSaveFolder(), HostNewFolder()}) {
        watched.push_back(folder.string());
        for (const char* name : {"notefile0.dat", "notefile1.dat", "notefile2.dat", "note.info",
                                 "notetemp.dat", "notemove.dat"}) {
            watched.push_back((folder / name).string());
            watched.push_back((folder / name).string() + ".new");
        }
    }
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> environment = {std::string(kKillChildBase) + "=" + m_base.string(),
                                            // Leak checking stops a traced process's threads
                                            // itself, which a tracer refuses.
                                            "ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string_view(*e).starts_with("ASAN_OPTIONS=")) environment.emplace_back(*e);

    // strace counts each system call apart, so each is walked on its own.
    const char* const calls[] = {"openat",   "write",     "fsync",  "fdatasync", "rename",
                                 "renameat", "renameat2", "link",   "linkat",    "unlink",
                                 "unlinkat", "mkdir",     "mkdirat"};
    int kills = 0;
    bool killedOnceStored = false;
    for (const char* call : calls) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "killed at " << call << " " << n);
            std::filesystem::remove_all(m_base / "root");
            std::filesystem::remove_all(m_base / "config");
            std::filesystem::copy(kept, m_base, std::filesystem::copy_options::recursive);
            Registry::Forget();

            std::vector<std::string> args = {
                strace, "-qq",
                "-o",   "/dev/null",
                "-e",   std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(n)};
            for (const std::string& path : watched) {
                args.push_back("-P");
                args.push_back(path);
            }
            for (const std::string& arg :
                 {std::string("--"), program, std::string("--gtest_filter=SettingsKillChild.Run")})
                args.push_back(arg);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (std::string& entry : environment) envp.push_back(entry.data());
            envp.push_back(nullptr);
            pid_t pid = 0;
            ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            // strace ends as its child ended: by the same signal, or with the same exit status.
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

            Registry::Forget();
            const std::u16string stored = CAppSettings().ReadSavePath();
            RunNoteWindow([&](CNoteDlg& dlg) {
                EXPECT_EQ(InkedPages(dlg), (std::vector<int>{0, 1, 2}))
                    << (killed ? "" : "the end");
            });
            const std::filesystem::path other =
                stored == kNewFolder ? HostSaveFolder() : HostNewFolder();
            // A record left there only gathers nothing at a later start, and a lock file a kill
            // left holds no lock; no page may stay.
            for (const std::string& name : NoteFiles(other)) {
                EXPECT_TRUE(!name.starts_with("note") || name.starts_with("notemove.dat") ||
                            name == "notelock.dat")
                    << name << " left in the other folder";
            }
            EXPECT_TRUE(m_boxes.empty());
            m_boxes.clear();
            if (!killed) {
                EXPECT_EQ(stored, kNewFolder);
                break;
            }
            ++kills;
            killedOnceStored = killedOnceStored || stored == kNewFolder;
            if (n > 500) {
                ADD_FAILURE() << "the change never ends";
                break;
            }
        }
    }
    std::cout << "[          ] " << kills << " kills\n";
    // The walk went through the move: some kill came after the new folder was stored.
    EXPECT_TRUE(killedOnceStored);
}

}  // namespace
