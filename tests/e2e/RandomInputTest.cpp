// A seeded random run of the whole program, as a restless user would give it: taps, strokes,
// scribbles and the pen's eraser end on the page, keys, the tool bar, the tool selector, every item
// of the "@" menu (tapped, or dragged onto in one stroke), the page number's timer, and every
// dialog that opens (Tools, Setting, the folder browser, Move Note, About) worked at random and
// closed by any of its ways, every message box shown for real and answered at random, and restarts
// by each of the program's ways out. After every run the save folder must be one a start can trust.
//
// SKRIVO_RANDOM_SEED replays a run (a new seed is drawn when it is unset), SKRIVO_RANDOM_SECONDS
// sets how long it goes on (120 by default), and SKRIVO_RANDOM_ACTIONS stops it after that many
// actions. The seed is printed first; a failure, a crash or a hang prints the last actions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/CNoteApp.h"
#include "app/CNoteDlg.h"
#include "browser/CFolderDlg.h"
#include "platform/base/Utf.h"
#include "platform/files/DevicePath.h"
#include "platform/registry/Registry.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"
#include "store/CPageFile.h"
#include "store/NoteFolder.h"
#include "tests/support/TempDevice.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
#define SKRIVO_SANITIZER_HOOK 1
#endif

namespace {

namespace fs = std::filesystem;

// The last actions, in fixed lines that a crash handler writes out without allocating.
class ActionLog {
  public:
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        const long n = m_count.load();
        char* line = m_lines[n % kLines];
        const int prefix = std::snprintf(line, kLineSize, "%8ld ", n + 1);
        va_list args;
        va_start(args, format);
        std::vsnprintf(line + prefix, std::size_t(kLineSize - prefix), format, args);
        va_end(args);
        m_count.store(n + 1);
    }
    long Count() const { return m_count.load(); }
    void Write(int fd, unsigned long long seed) const {
        char head[160];
        const int length = std::snprintf(
            head, sizeof head,
            "\nrandom input: seed %llu, %ld actions; replay with SKRIVO_RANDOM_SEED=%llu "
            "SKRIVO_RANDOM_ACTIONS=%ld. The last actions:\n",
            seed, Count(), seed, Count());
        Put(fd, head, length);
        const long n = Count();
        for (long i = n > kLines ? n - kLines : 0; i < n; ++i) {
            const char* line = m_lines[i % kLines];
            Put(fd, line, int(strnlen(line, kLineSize)));
            Put(fd, "\n", 1);
        }
    }

  private:
    static void Put(int fd, const char* bytes, int length) {
        while (length > 0) {
            const ssize_t written = ::write(fd, bytes, std::size_t(length));
            if (written <= 0) return;
            bytes += written;
            length -= int(written);
        }
    }
    static constexpr int kLines = 60;
    static constexpr int kLineSize = 160;
    char m_lines[kLines][kLineSize] = {};
    std::atomic<long> m_count{0};
};

ActionLog g_log;
unsigned long long g_seed = 0;

extern "C" void WriteLogOnSignal(int signal) {
    g_log.Write(STDERR_FILENO, g_seed);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#ifdef SKRIVO_SANITIZER_HOOK
extern "C" void WriteLogOnSanitizerDeath() {
    g_log.Write(STDERR_FILENO, g_seed);
}
#endif

unsigned long long EnvNumber(const char* name, unsigned long long otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

std::string Utf8(const std::u16string& text) {
    std::string out = Utf::ToUtf8Lossy(text.substr(0, 70));
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out;
}

// The menu's commands, Exit apart (a way out, among the others, of a restart).
constexpr UINT kMenuCommands[] = {ID_ABOUT,     ID_NEW_NOTE,    ID_CLEAR_NOTE, ID_DELETE_NOTE,
                                  ID_MOVE_NOTE, ID_REVERT_NOTE, ID_TOOLS,      ID_SETTINGS};
// The direction pad and the desktop's keys, with Ctrl and Shift where the window gives them a
// meaning (the overview, a new page, undo and redo, the zoom).
struct Chord {
    UINT vk;
    UINT modifiers;
};
constexpr Chord kKeys[] = {{VK_UP, 0},
                           {VK_DOWN, 0},
                           {VK_LEFT, 0},
                           {VK_RIGHT, 0},
                           {VK_RETURN, 0},
                           {VK_ESCAPE, 0},
                           {VK_SPACE, 0},
                           {VK_BACK, 0},
                           {VK_TAB, 0},
                           {VK_HOME, 0},
                           {VK_END, 0},
                           {VK_PRIOR, 0},
                           {VK_NEXT, 0},
                           {UINT('A'), 0},
                           {UINT('G'), MK_CONTROL},
                           {UINT('N'), MK_CONTROL},
                           {UINT('Z'), MK_CONTROL},
                           {UINT('Z'), MK_CONTROL | MK_SHIFT},
                           {UINT('Y'), MK_CONTROL},
                           {VK_OEM_PLUS, MK_CONTROL},
                           {VK_OEM_MINUS, MK_CONTROL},
                           {UINT('0'), MK_CONTROL}};

class RandomInputTest : public TempDeviceTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        g_seed = EnvNumber("SKRIVO_RANDOM_SEED", std::random_device{}());
        m_rng.seed(g_seed);
        m_seconds = EnvNumber("SKRIVO_RANDOM_SECONDS", 120);
        m_maxActions = long(EnvNumber("SKRIVO_RANDOM_ACTIONS", 0));
        std::printf(
            "random input: seed %llu, for %llu s%s\n", g_seed, m_seconds,
            m_maxActions ? (" or " + std::to_string(m_maxActions) + " actions").c_str() : "");
        std::fflush(stdout);
        for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
            std::signal(signal, WriteLogOnSignal);
#ifdef SKRIVO_SANITIZER_HOOK
        __sanitizer_set_death_callback(WriteLogOnSanitizerDeath);
#endif
        uitest::EnsureApplication();
        // Folders for the browser to offer and the pages to move into, one of them deep.
        for (const char* folder : {"Card", "Card/Notes/Old", "My documents/Work", ".hidden"})
            fs::create_directories(m_root / folder);
        // Every box is shown and answered on the screen; every dialog is worked here.
        SetMessageBoxAnswerer({});
        uitest::WhenMessageBoxRuns([this](const MessageBoxRequest& box) { AnswerBox(box); });
        uitest::WhenEveryDialogRuns([this](CDialog& dialog) { WorkDialog(dialog); });
        m_started = std::chrono::steady_clock::now();
        m_watchdog = std::thread([this] { Watch(); });
    }
    void TearDown() override {
        m_done = true;
        if (m_watchdog.joinable()) m_watchdog.join();
        uitest::WhenEveryDialogRuns({});
        uitest::WhenMessageBoxRuns({});
        uitest::SetZoom(0);
        TempDeviceTest::TearDown();
    }

    // A run that stops making progress is a hang: the last actions say where.
    void Watch() {
        long last = -1;
        int still = 0;
        while (!m_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const long now = g_log.Count();
            still = now == last ? still + 1 : 0;
            last = now;
            if (still == 4 * 90) {
                const char note[] = "\nrandom input: no action for 90 s, a hang\n";
                (void)!::write(STDERR_FILENO, note, sizeof note - 1);
                g_log.Write(STDERR_FILENO, g_seed);
                std::abort();
            }
        }
    }

    bool TimeIsUp() const {
        if (m_maxActions > 0) return g_log.Count() >= m_maxActions;
        return std::chrono::steady_clock::now() - m_started >= std::chrono::seconds(m_seconds);
    }
    int Pick(int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(m_rng);
    }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_rng);
    }
    bool Chance(int percent) {
        return Pick(100) < percent;
    }

    // The whole program, started again and again until the time is up; the folder checked after
    // each run.
    void RunProgram() {
        int run = 0;
        do {
            ++run;
            m_runs = run;
            const int zoom = Between(1, 3);
            uitest::SetZoom(zoom);
            // Now and then a new device, so that small books and first starts come round again.
            if (run > 1 && Chance(8)) {
                g_log.Add("a new device");
                fs::remove_all(*DevicePath::ToHost(m_lastFolder));
                fs::remove(m_registry);
                m_lastFolder.clear();
            }
            // As a new process: the settings read afresh from their file.
            Registry::Forget();
            g_log.Add("start %d at zoom %d", run, zoom);
            m_app.InitInstance();
            uitest::ProcessEvents();
            ASSERT_NO_FATAL_FAILURE(CheckSaveFolder());
        } while (!TimeIsUp());
    }

    // The next start must find every page that has a file, each a page it can read, no page the
    // book did not have, and nothing an interrupted change leaves behind; a folder the pages
    // moved out of keeps none of them. A page made and never saved has no file, and the start
    // counts it where a later page has one.
    void CheckSaveFolder() {
        Registry::Forget();
        const std::u16string folder = CAppSettings().ReadSavePath();
        const std::vector<int> pages = NoteFolder::StoredPages(folder);
        const std::optional<int> count = NoteFolder::ReadIndexCount(folder);
        const std::string where = Utf8(folder);
        const auto host = DevicePath::ToHost(folder);
        ASSERT_TRUE(host.has_value()) << where;
        for (const char16_t* parked : {NoteFolder::kTempName, NoteFolder::kMoveRecordName})
            EXPECT_FALSE(fs::exists(*DevicePath::ToHost(folder + parked)))
                << Utf8(parked) << " left in " << where << Log();
        if (count.has_value()) {
            const int found = NoteFolder::CountPages(pages, *count);
            EXPECT_LE(found, m_lastCount) << "the next start finds " << found << " pages in "
                                          << where << ", the book had " << m_lastCount << Log();
            if (!pages.empty()) {
                EXPECT_LT(pages.back(), found)
                    << "page file " << pages.back() << " of " << where << " is no page of the "
                    << found << " the next start finds (the index counts " << *count << ")"
                    << Log();
            }
        } else {
            EXPECT_TRUE(pages.empty()) << "page files without an index in " << where << Log();
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const std::string bytes =
                ReadHostFile(*DevicePath::ToHost(folder + NoteFolder::PageName(pages[i])));
            CPageFile::MemorySource source(
                std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
            EXPECT_EQ(CPageFile::ReadStoredPicture(source).result, CPageFile::Result::loaded)
                << "page file " << pages[i] << " of " << where << Log();
        }
        if (!m_lastFolder.empty() && m_lastFolder != folder) {
            EXPECT_TRUE(NoteFolder::StoredPages(m_lastFolder).empty())
                << "pages left in " << Utf8(m_lastFolder) << " after the move to " << where
                << Log();
            g_log.Add("the pages are in %s now", where.c_str());
        }
        m_lastFolder = folder;
        if (HasFailure()) GTEST_FAIL() << "the save folder after a run";
    }

    std::string Log() const {
        return " (seed " + std::to_string(g_seed) + ", after " + std::to_string(g_log.Count()) +
               " actions)";
    }

    // While a dialog or a box is up, the note window takes no stylus, though its timer goes on.
    void PokeTheNoteWindowBelow() {
        if (m_note == nullptr || !Chance(15)) return;
        if (Chance(50)) {
            g_log.Add("the page number's timer, under a modal window");
            uitest::FireTimer(*m_note, 1);
        } else {
            g_log.Add("a tap on the note window, under a modal window");
            EXPECT_FALSE(uitest::InjectStylus(*m_note, uitest::Stylus::Down, CPoint{100, 100}))
                << "the note window took the stylus under a modal window" << Log();
            uitest::InjectStylus(*m_note, uitest::Stylus::Up, CPoint{100, 100});
        }
    }

    void WorkDialog(CDialog& dialog) {
        ++m_dialogs[dialog.GetTemplateId()];
        if (dialog.GetTemplateId() != IDD_NOTE_DIALOG) PokeTheNoteWindowBelow();
        switch (dialog.GetTemplateId()) {
            case IDD_NOTE_DIALOG:
                WorkNoteWindow(static_cast<CNoteDlg&>(dialog));
                return;
            case IDD_TOOLS:
                for (int n = Pick(12); n > 0 && !uitest::RunEnded(dialog); --n)
                    TapOrStroke(dialog, 240, 300);
                break;
            case IDD_SETTINGS:
                for (int n = Pick(6); n > 0 && !uitest::RunEnded(dialog); --n) WorkSettings(dialog);
                break;
            case IDD_BROWSE:
                for (int n = Pick(10); n > 0 && !uitest::RunEnded(dialog); --n)
                    WorkBrowser(static_cast<CFolderDlg&>(dialog));
                break;
            case IDD_REORDER:
                for (int n = Pick(3); n > 0 && !uitest::RunEnded(dialog); --n) {
                    if (Chance(70)) {
                        const int item = Between(-1, 12);
                        g_log.Add("move note: page item %d", item);
                        uitest::ChooseComboItem(dialog, int(IDC_REORDER_PAGE), item);
                    } else {
                        static const char16_t* const kTexts[] = {u"1", u"2", u"0", u"99999",
                                                                 u"x", u"",  u"-3"};
                        const std::u16string text = kTexts[Pick(7)];
                        g_log.Add("move note: types \"%s\"", Utf8(text).c_str());
                        uitest::TypeComboText(dialog, int(IDC_REORDER_PAGE), text);
                    }
                    uitest::ProcessEvents();
                }
                break;
            case IDD_ABOUT:
                if (Chance(60)) TapOrStroke(dialog, 240, 270);
                break;
            default:
                break;
        }
        CloseDialog(dialog);
    }

    // Until it has gone: its buttons, Enter and Escape, its close box; a dialog that keeps
    // refusing them all is a fault.
    void CloseDialog(CDialog& dialog) {
        for (int tries = 0; tries < 50 && !uitest::RunEnded(dialog); ++tries) {
            switch (Pick(6)) {
                case 0:
                case 1:
                    g_log.Add("dialog %u: OK", dialog.GetTemplateId());
                    uitest::PressButton(dialog, IDOK);
                    break;
                case 2:
                    g_log.Add("dialog %u: Cancel", dialog.GetTemplateId());
                    uitest::PressButton(dialog, IDCANCEL);
                    break;
                case 3:
                    g_log.Add("dialog %u: Enter", dialog.GetTemplateId());
                    Key(dialog, VK_RETURN);
                    break;
                case 4:
                    g_log.Add("dialog %u: Escape", dialog.GetTemplateId());
                    Key(dialog, VK_ESCAPE);
                    break;
                default:
                    g_log.Add("dialog %u: close box", dialog.GetTemplateId());
                    uitest::RequestClose(dialog);
                    break;
            }
            uitest::ProcessEvents();
        }
        if (uitest::RunEnded(dialog)) return;
        ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " would not close" << Log();
        uitest::SendCommand(dialog, IDCANCEL);
    }

    void WorkSettings(CDialog& dialog) {
        switch (Pick(5)) {
            case 0: {
                const int position = Between(-10, 300);
                g_log.Add("setting: opacity %d", position);
                uitest::DragSlider(dialog, int(IDC_OPACITY_SLIDER), position);
                break;
            }
            case 1: {
                const int item = Between(-1, 4);
                g_log.Add("setting: page number corner %d", item);
                uitest::ChooseComboItem(dialog, int(IDC_PAGENO_COMBO), item);
                break;
            }
            case 2: {
                const int item = Between(-1, 5);
                g_log.Add("setting: button %d", item);
                uitest::ChooseComboItem(dialog, int(IDC_BUTTON_COMBO), item);
                break;
            }
            default:
                g_log.Add("setting: the folder button");
                uitest::PressButton(dialog, int(IDC_BROWSE));
                break;
        }
        uitest::ProcessEvents();
    }

    void WorkBrowser(CFolderDlg& browser) {
        std::vector<HTREEITEM> items;
        CollectItems(browser.m_tree, browser.m_tree.GetRootItem(), items);
        const int id = int(IDC_FOLDER_TREE);
        if (items.empty() || Chance(15)) {
            const UINT key = std::array{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN}[Pick(5)];
            g_log.Add("browser: key %u", key);
            uitest::PressTreeKey(browser, id, key);
        } else {
            const HTREEITEM item = items[std::size_t(Pick(int(items.size())))];
            const std::string name = Utf8(browser.m_tree.GetItemText(item));
            if (Chance(50)) {
                g_log.Add("browser: expands %s", name.c_str());
                uitest::TapTreeButton(browser, id, item);
            } else {
                g_log.Add("browser: chooses %s", name.c_str());
                uitest::TapTreeItem(browser, id, item);
            }
        }
        uitest::ProcessEvents();
    }

    static void CollectItems(CTreeCtrl& tree, HTREEITEM item, std::vector<HTREEITEM>& out) {
        for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
            out.push_back(item);
            CollectItems(tree, tree.GetChildItem(item), out);
        }
    }

    static void Key(CWnd& wnd, UINT vk) {
        uitest::InjectKey(wnd, vk, true);
        uitest::InjectKey(wnd, vk, false);
    }

    // A tap, or a stroke of a few moves, somewhere on (and at times off) a client area.
    void TapOrStroke(CWnd& wnd, int width, int height) {
        const int zoom = std::max(1, uitest::DisplayScale(wnd));
        int x = Between(-5, width + 5) * zoom;
        int y = Between(-5, height + 5) * zoom;
        const int moves = Chance(40) ? 0 : Between(1, 12);
        g_log.Add("%s at %d,%d with %d moves", moves ? "stroke" : "tap", x, y, moves);
        uitest::InjectMouse(wnd, uitest::Stylus::Down, x, y);
        for (int i = 0; i < moves; ++i) {
            x += Between(-30, 30);
            y += Between(-30, 30);
            uitest::InjectMouse(wnd, uitest::Stylus::Move, x, y);
        }
        uitest::InjectMouse(wnd, uitest::Stylus::Up, x, y);
        uitest::ProcessEvents();
    }

    // What the note window holds and shows after every action: a page of the book, and on the
    // host exactly what presenting the whole window would show, where no window above it (an
    // open list of its command bar) covers it.
    void CheckNoteWindow(CNoteDlg& note, bool shown) {
        const CNoteBook* book = note.GetBook();
        ASSERT_NE(book, nullptr) << Log();
        EXPECT_GE(book->GetCount(), 1) << Log();
        EXPECT_TRUE(book->GetCurrent() >= 0 && book->GetCurrent() < book->GetCount())
            << "page " << book->GetCurrent() << " of " << book->GetCount() << Log();
        m_lastCount = book->GetCount();
        if (!shown) return;
        const Surface presented = uitest::ReadPresented(note);
        const Surface whole = uitest::RenderWholeWindow(note);
        ASSERT_EQ(presented.width(), whole.width()) << Log();
        ASSERT_EQ(presented.height(), whole.height()) << Log();
        std::vector<CRect> above;
        for (const uitest::DeviceWindow& w : uitest::ListDeviceWindows())
            if (w.shown && w.title != u"Skrivo 1.03") above.push_back(w.host);
        const auto covered = [&above](int x, int y) {
            return std::any_of(above.begin(), above.end(), [x, y](const CRect& r) {
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            });
        };
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (presented.at(x, y) != whole.at(x, y) && !covered(x, y)) {
                    ADD_FAILURE() << "the host shows " << std::hex << presented.at(x, y) << " at "
                                  << std::dec << x << "," << y << " where the window has "
                                  << std::hex << whole.at(x, y) << Log();
                    return;
                }
    }

    void WorkNoteWindow(CNoteDlg& note) {
        m_note = &note;
        if (note.GetBook() != nullptr) m_lastCount = note.GetBook()->GetCount();
        int exits = 0;
        while (!uitest::RunEnded(note)) {
            // About one run in three hundred actions ends by the user's choice.
            if (TimeIsUp() || Chance(1) || exits > 0) {
                ++exits;
                LeaveProgram(note);
            } else {
                OneNoteAction(note);
            }
            uitest::ProcessEvents();
            if (!uitest::RunEnded(note)) CheckNoteWindow(note, Chance(4));
            if (exits > 50) {
                ADD_FAILURE() << "the note window would not end" << Log();
                uitest::SendCommand(note, IDCANCEL);
                break;
            }
        }
        m_note = nullptr;
    }

    void LeaveProgram(CNoteDlg& note) {
        switch (Pick(5)) {
            case 4:
                g_log.Add("exit: Ctrl+Q");
                uitest::PressKey(note, UINT('Q'), MK_CONTROL);
                break;
            case 0:
                g_log.Add("exit: the menu's Exit, tapped");
                uitest::ChooseMenuItem(note, ID_EXIT);
                break;
            case 1:
                g_log.Add("exit: the menu's Exit, in one stroke");
                uitest::DragToMenuItem(note, ID_EXIT);
                break;
            case 2:
                g_log.Add("exit: ok");
                uitest::PressTaskBarOk(note);
                break;
            default:
                g_log.Add("exit: close box");
                uitest::RequestClose(note);
                break;
        }
    }

    void OneNoteAction(CNoteDlg& note) {
        const int zoom = std::max(1, uitest::DisplayScale(note));
        const int roll = Pick(100);
        if (roll < 30) {
            TapOrStroke(note, 240, 268);
        } else if (roll < 38) {
            // A scribble: a long stroke that turns a lot.
            int x = Pick(240) * zoom, y = Pick(268) * zoom;
            const int moves = Between(20, 120);
            g_log.Add("scribble at %d,%d with %d moves", x, y, moves);
            uitest::InjectMouse(note, uitest::Stylus::Down, x, y);
            for (int i = 0; i < moves; ++i) {
                x = std::clamp(x + Between(-8, 8) * zoom, -zoom, 241 * zoom);
                y = std::clamp(y + Between(-8, 8) * zoom, -zoom, 269 * zoom);
                uitest::InjectMouse(note, uitest::Stylus::Move, x, y);
            }
            uitest::InjectMouse(note, uitest::Stylus::Up, x, y);
        } else if (roll < 42) {
            CPoint p{Pick(240), Pick(268)};
            const bool eraser = Chance(70);
            g_log.Add("pen %s at %d,%d", eraser ? "eraser end" : "tip", int(p.x), int(p.y));
            uitest::InjectTablet(note, uitest::Stylus::Down, p, eraser);
            for (int i = Between(0, 10); i > 0; --i) {
                p.x = std::clamp(p.x + Between(-15, 15), 0, 239);
                p.y = std::clamp(p.y + Between(-15, 15), 0, 267);
                uitest::InjectTablet(note, uitest::Stylus::Move, p, eraser);
            }
            uitest::InjectTablet(note, uitest::Stylus::Up, p, eraser);
        } else if (roll < 53) {
            const Chord key = kKeys[Pick(int(std::size(kKeys)))];
            const bool held = Chance(15);
            g_log.Add("key %u%s%s%s", key.vk, key.modifiers & MK_CONTROL ? " with Ctrl" : "",
                      key.modifiers & MK_SHIFT ? " and Shift" : "", held ? ", held" : "");
            uitest::InjectKey(note, key.vk, true, key.modifiers);
            if (held)
                for (int i = 0; i < 3; ++i) uitest::InjectKey(note, key.vk, true, key.modifiers);
            uitest::InjectKey(note, key.vk, false, key.modifiers);
        } else if (roll < 56) {
            const int delta = std::array{120, -120, 15, -15, 360}[Pick(5)];
            const UINT modifiers = Chance(25) ? MK_CONTROL : 0;
            g_log.Add("wheel %d%s", delta, modifiers ? " with Ctrl" : "");
            uitest::InjectWheel(note, delta, modifiers);
        } else if (roll < 66) {
            const int button = Pick(6);
            g_log.Add("tool bar button %d", button);
            uitest::PressToolBarButton(note, button);
        } else if (roll < 71) {
            const int item = Between(-1, 5);
            g_log.Add("tool selector item %d", item);
            uitest::ChooseCommandBarComboItem(note, item);
        } else if (roll < 94) {
            const UINT command = kMenuCommands[Pick(int(std::size(kMenuCommands)))];
            const bool stroke = Chance(40);
            g_log.Add("menu %u, %s", command, stroke ? "in one stroke" : "tapped");
            if (stroke) {
                uitest::DragToMenuItem(note, command);
            } else {
                uitest::ChooseMenuItem(note, command);
            }
        } else {
            g_log.Add("the page number's timer");
            uitest::FireTimer(note, 1);
        }
    }

    void AnswerBox(const MessageBoxRequest& box) {
        ++m_boxes;
        PokeTheNoteWindowBelow();
        const bool yesNo = (box.type & 0x0Fu) == MB_YESNO;
        const int answer = yesNo ? (Chance(50) ? IDYES : IDNO) : IDOK;
        g_log.Add("box \"%s\": %s", Utf8(box.text).c_str(),
                  answer == IDYES  ? "Yes"
                  : answer == IDNO ? "No"
                                   : "OK");
        EXPECT_TRUE(uitest::PressMessageBoxButton(answer)) << Log();
    }

    CNoteApp m_app;
    std::mt19937_64 m_rng;
    unsigned long long m_seconds = 0;
    long m_maxActions = 0;
    std::chrono::steady_clock::time_point m_started;
    std::thread m_watchdog;
    std::atomic<bool> m_done{false};
    std::u16string m_lastFolder;
    CNoteDlg* m_note = nullptr;  // while its run goes on
    int m_lastCount = 0;         // the book's page count when last seen
    std::map<unsigned, int> m_dialogs;
    int m_boxes = 0;
    int m_runs = 0;
};

TEST_F(RandomInputTest, TheWholeProgramKeepsItsPages) {
    RunProgram();
    std::printf("random input: seed %llu, %ld actions in %d runs, %d boxes answered; dialogs:",
                g_seed, g_log.Count(), m_runs, m_boxes);
    for (const auto& [id, runs] : m_dialogs) std::printf(" %u x%d", id, runs);
    std::printf("\n");
    if (HasFailure()) g_log.Write(STDOUT_FILENO, g_seed);
    // Every kind of window was reached: a driver that silently stopped reaching one is a fault of
    // this test.
    if (g_log.Count() > 2000) {
        for (const unsigned id : {IDD_TOOLS, IDD_SETTINGS, IDD_BROWSE, IDD_REORDER, IDD_ABOUT})
            EXPECT_GT(m_dialogs[id], 0) << "dialog " << id << " never opened" << Log();
    }
}

}  // namespace
