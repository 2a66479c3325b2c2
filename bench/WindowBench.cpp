// The stylus on a running note window, through the whole path of a user's move: the host widget's
// event, the note window's handler, the pen's drawing, the present of what it drew and Qt's paint
// of that into the window's backing store (offscreen platform) in the turn of the loop after it.
// Beside it the pen's own drawing, a present of the whole window, the eraser, the page number's
// box and a composition, at zoom 1, 2 and 3. Each reports the host's paints per iteration: 1
// where it presents, 0 for the drawing alone.
//
// In the run on xcb (under an Xvfb of its own, see XcbRun.h) a stroke comes from another program
// through XTest and the X server, paced as a pen sends it or as fast as it can, and what is
// measured is the processor time per move of this program and of the X server, from /proc,
// beside the same for a present of the whole window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <xcb/xcb.h>

#include "app/CNoteDlg.h"
#include "bench/XcbRun.h"
#include "canvas/CInkPens.h"
#include "platform/files/DevicePath.h"
#include "platform/files/Folder.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/qt/HostWidget.h"
#include "platform/ui/qt/TopWindow.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"

namespace {

// A device root and a registry file of the run's own: a note book of one page, pen size 5,
// black ink, no About box at start. Use() makes them the layer's again, since other benchmarks
// set roots of their own.
class NoteRoot {
  public:
    NoteRoot() : m_dir("skrivo-bench-window") {
        std::filesystem::create_directories(m_dir.path() / "root");
        Use();
        if (!Folder::Create(u"\\My documents")) {
            std::fprintf(stderr, "cannot make the benchmark's device folder\n");
            std::exit(1);
        }
        RegisterResources();
        CRegKey key(HKEY_CURRENT_USER, u"Software\\tarvik\\lumo");
        for (const auto& [name, value] : {std::pair{u"run", 1}, {u"size", 4}, {u"ink", 7}})
            if (key.SetValue(name, REG_BINARY, &value, 4) != RegResult::ok) {
                std::fprintf(stderr, "cannot write the benchmark's registry file\n");
                std::exit(1);
            }
    }
    void Use() {
        DevicePath::SetRoot(m_dir.path() / "root");
        Registry::SetFile(m_dir.path() / "registry.reg");
    }

  private:
    TempFolder m_dir;
};

// Counts the host's paints.
struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    long paints = 0;
};

// Runs body inside a note window at the zoom, with the host's paints counted into the state. A
// message box (a file error) would wait for an answer: it is answered, and the run fails.
void InNoteWindow(benchmark::State& state, int zoom, const std::function<void(CNoteDlg&)>& body) {
    static NoteRoot root;
    root.Use();
    int boxes = 0;
    SetMessageBoxAnswerer([&](const MessageBoxRequest&) {
        ++boxes;
        return IDOK;
    });
    uitest::SetZoom(zoom);
    CNoteDlg dlg;
    uitest::WhenDialogRuns(IDD_NOTE_DIALOG, [&](CDialog& running) {
        auto& note = static_cast<CNoteDlg&>(running);
        uitest::ProcessEvents();
        PaintCounter counter;
        QWidget* host = note.m_hWnd->widget();
        host->installEventFilter(&counter);
        body(note);
        host->removeEventFilter(&counter);
        state.counters["paints"] =
            benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
        uitest::SendCommand(running, ID_EXIT);
    });
    dlg.DoModal();
    SetMessageBoxAnswerer({});
    if (boxes > 0) state.SkipWithError("a message box came up");
}

// Moves of a few pixels, back and forth.
CPoint MoveTarget(benchmark::IterationCount i) {
    return i % 2 ? CPoint{100, 100} : CPoint{104, 102};
}

// A stroke of the tool the selector shows (item 0 Hand, 1 Pen, 2 Eraser), a move an iteration.
void Stroke(benchmark::State& state, int zoom, int tool) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        uitest::ChooseCommandBarComboItem(dlg, tool);
        uitest::ProcessEvents();
        uitest::InjectStylus(dlg, uitest::Stylus::Down, {100, 100});
        benchmark::IterationCount i = 0;
        for (auto _ : state) {
            uitest::InjectStylus(dlg, uitest::Stylus::Move, MoveTarget(++i));
            QCoreApplication::processEvents();  // the loop's turn, which paints what it drew
        }
        uitest::InjectStylus(dlg, uitest::Stylus::Up, {100, 100});
    });
}

void StylusMove(benchmark::State& state, int zoom) {
    Stroke(state, zoom, 1);
}

// The same segments drawn by the pen into the page and onto the window's screen, nothing shown.
void PenDrawing(benchmark::State& state, int zoom) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        CInkPens pens;
        pens.ChooseSize(4);
        pens.ChooseInk(7);
        CDC* screen = dlg.GetDC();
        benchmark::IterationCount i = 0;
        for (auto _ : state) {
            const CPoint from = MoveTarget(i), to = MoveTarget(++i);
            pens.PenSegment(dlg.GetCanvas(), from.x, from.y, to.x, to.y, screen);
        }
        CRect drawn;
        screen->GetBoundsRect(&drawn, DCB_RESET);  // nothing to present of it
        dlg.ReleaseDC(screen);
    });
}

void WholeWindow(benchmark::State& state, int zoom) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        ui_detail::TopWindow& top = dlg.m_hWnd->top();
        for (auto _ : state) {
            top.presentAll();
            top.host().repaint();
        }
    });
}

void EraserMove(benchmark::State& state, int zoom) {
    Stroke(state, zoom, 2);
}

// The timer's tick: the page number's box copied back from the page.
void PageNumberBox(benchmark::State& state, int zoom) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        for (auto _ : state) {
            dlg.SendMessage(WM_TIMER, 1);
            QCoreApplication::processEvents();
        }
    });
}

// A paint: the whole page composed and presented.
void Composition(benchmark::State& state, int zoom) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        for (auto _ : state) {
            dlg.SendMessage(WM_PAINT);
            QCoreApplication::processEvents();
        }
    });
}

// Whole strokes of the pen (down, 16 moves, up), timed from the pen's touch to its lift. With the
// autosave on, its timer is fired after every stroke (untimed), as a second of the pen up would,
// so that the page is being written on the book's thread while the next strokes are drawn; the
// write's end is taken between strokes, untimed. Reports the autosaves started per stroke.
void StrokesWithAutosave(benchmark::State& state, bool autosave) {
    InNoteWindow(state, 2, [&](CNoteDlg& dlg) {
        uitest::ChooseCommandBarComboItem(dlg, 1);
        uitest::ProcessEvents();
        long started = 0;
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            uitest::InjectStylus(dlg, uitest::Stylus::Down, {100, 100});
            for (benchmark::IterationCount i = 1; i <= 16; ++i)
                uitest::InjectStylus(dlg, uitest::Stylus::Move, MoveTarget(i));
            uitest::InjectStylus(dlg, uitest::Stylus::Up, {100, 100});
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
            uitest::ProcessEvents();
            if (autosave) {
                const bool pending = dlg.GetBook()->AutosavePending();
                uitest::FireTimer(dlg, CNoteDlg::kAutosaveTimer);
                started += !pending && dlg.GetBook()->AutosavePending();
            }
        }
        dlg.GetBook()->FinishAutosave();
        state.counters["autosaves"] =
            benchmark::Counter(double(started), benchmark::Counter::kAvgIterations);
    });
}

// Until the X server has taken every request the program sent (a round trip on its connection).
void SyncWithServer() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    xcb_connection_t* c = x11->connection();
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

struct Cpu {
    double program, server;
};

Cpu CpuNow() {
    return {xcbbench::ProcessSeconds(::getpid()), xcbbench::ProcessSeconds(xcbbench::XServerPid())};
}

// The cost of each of count things done between before and now, in microseconds.
void ReportCpu(benchmark::State& state, const Cpu& before, double count) {
    SyncWithServer();
    const Cpu after = CpuNow();
    if (before.program < 0 || before.server < 0 || after.server < 0) {
        state.SkipWithError("no processor times in /proc");
        return;
    }
    state.counters["program_us"] = (after.program - before.program) / count * 1e6;
    state.counters["xserver_us"] = (after.server - before.server) / count * 1e6;
}

// Counts the moves of the held stylus that reach the host and the host's paints, and whether the
// stylus was lifted.
struct MoveCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove &&
            (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            ++moves;
        if (event->type() == QEvent::Paint) ++paints;
        if (event->type() == QEvent::MouseButtonRelease) lifted = true;
        return false;
    }
    int moves = 0;
    int paints = 0;
    bool lifted = false;
};

// A stroke of the pen through the X server: pressed at the first point, a move to each further
// one every intervalUs (0: no pause), lifted at the last; one iteration is the whole stroke.
void XcbStroke(benchmark::State& state, int zoom, long intervalUs,
               const std::vector<CPoint>& points) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        uitest::ChooseCommandBarComboItem(dlg, 1);
        QWidget* host = dlg.m_hWnd->widget();
        QElapsedTimer shown;
        shown.start();
        while (!(host->windowHandle() && host->windowHandle()->isExposed()) &&
               shown.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::vector<std::string> args{std::to_string(intervalUs)};
        for (const CPoint& p : points) {
            // The middle of the page pixel's square.
            const QPoint at =
                host->mapToGlobal(QPoint(p.x * zoom + zoom / 2, (26 + p.y) * zoom + zoom / 2));
            args.push_back(std::to_string(at.x()));
            args.push_back(std::to_string(at.y()));
        }
        const int moves = int(points.size()) - 1;
        const std::string burst = xcbbench::Beside("skrivo-xtest-burst");
        // Wakes the loop now and then, so that it sees the stroke's program end.
        QTimer wake;
        wake.start(20);
        for (auto _ : state) {
            MoveCounter counter;
            host->installEventFilter(&counter);
            QElapsedTimer wall;
            const Cpu before = CpuNow();
            wall.start();
            const pid_t sender = xcbbench::Start(burst, args);
            if (sender < 0) {
                host->removeEventFilter(&counter);
                state.SkipWithError("cannot start skrivo-xtest-burst");
                break;
            }
            int status = -1;
            bool ended = false;
            while ((!ended || !counter.lifted) && wall.elapsed() < 60000) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (!ended) ended = xcbbench::Ended(sender, status);
            }
            uitest::ProcessEvents();
            state.SetIterationTime(double(wall.nsecsElapsed()) * 1e-9);
            ReportCpu(state, before, moves);
            host->removeEventFilter(&counter);
            state.counters["moves_seen"] = double(counter.moves) / moves;
            state.counters["paints_per_move"] = double(counter.paints) / moves;
            if (status != 0 || !counter.lifted) state.SkipWithError("the stroke did not arrive");
        }
    });
}

// Back and forth by a few pixels, a move every 4 ms: a pen's pace.
void XcbMove(benchmark::State& state, int zoom) {
    std::vector<CPoint> points;
    for (int i = 0; i <= 500; ++i) points.push_back(MoveTarget(i));
    XcbStroke(state, zoom, 4000, points);
}

// A zigzag sent with no pause: the moves queue up, and each turn of the loop draws all that came
// and paints once.
void XcbBurst(benchmark::State& state, int zoom) {
    std::vector<CPoint> points;
    for (int i = 0; i <= 200; ++i) points.push_back({20 + (i % 2) * 150, 20 + i});
    XcbStroke(state, zoom, 0, points);
}

void XcbWholeWindow(benchmark::State& state, int zoom) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        ui_detail::TopWindow& top = dlg.m_hWnd->top();
        uitest::ProcessEvents();
        SyncWithServer();
        const Cpu before = CpuNow();
        for (auto _ : state) {
            top.presentAll();
            top.host().repaint();
        }
        ReportCpu(state, before, double(state.iterations()));
    });
}

}  // namespace

void RegisterXcbWindowBenchmarks() {
    for (const int zoom : {1, 2, 3}) {
        const std::string z = "/z" + std::to_string(zoom);
        benchmark::RegisterBenchmark(("xcb/window/move" + z).c_str(), XcbMove, zoom)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("xcb/window/whole" + z).c_str(), XcbWholeWindow, zoom)
            ->Iterations(300)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("xcb/window/burst/z2", XcbBurst, 2)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

namespace {

using Fn = void (*)(benchmark::State&, int);

}  // namespace

void RegisterWindowBenchmarks() {
    const struct {
        const char* name;
        Fn fn;
    } runs[] = {
        {"window/move", StylusMove},          {"window/pen", PenDrawing},
        {"window/whole", WholeWindow},        {"window/eraser", EraserMove},
        {"window/pagenumber", PageNumberBox}, {"window/composition", Composition},
    };
    for (const int zoom : {1, 2, 3})
        for (const auto& run : runs)
            benchmark::RegisterBenchmark(
                (std::string(run.name) + "/z" + std::to_string(zoom)).c_str(), run.fn, zoom);
    for (const bool autosave : {false, true})
        benchmark::RegisterBenchmark(
            autosave ? "window/stroke/autosave-on/z2" : "window/stroke/autosave-off/z2",
            StrokesWithAutosave, autosave)
            ->UseManualTime();
}
