// The stylus on a running note window, through the whole path of a user's move: the host widget's
// event, the note window's handler, the pen's drawing, the present of what it drew and Qt's paint
// of that into the window's backing store (offscreen platform), all done before the event returns.
// Beside it the pen's own drawing, a present of the whole window, the eraser, the page number's
// box and a composition, at zoom 1, 2 and 3. Each reports the host's paints per iteration: 1
// where it presents, 0 for the drawing alone.
#include <benchmark/benchmark.h>

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/CNoteDlg.h"
#include "canvas/CInkPens.h"
#include "platform/files/DevicePath.h"
#include "platform/files/Folder.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"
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
        for (auto _ : state) uitest::InjectStylus(dlg, uitest::Stylus::Move, MoveTarget(++i));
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
        }
    });
}

// A paint: the whole page composed and presented.
void Composition(benchmark::State& state, int zoom) {
    InNoteWindow(state, zoom, [&](CNoteDlg& dlg) {
        for (auto _ : state) {
            dlg.SendMessage(WM_PAINT);
        }
    });
}

using Fn = void (*)(benchmark::State&, int);

const bool registered = [] {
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
    return true;
}();

}  // namespace
