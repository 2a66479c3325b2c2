// The page overview of a large note book in a running note window: opening it (Ctrl+G, its first
// screen drawn and presented) at 1,000 and at 10,000 pages, which must cost about the same, since
// only the pages on view are read; and one row scrolled with the wheel, which reads the row's
// three pages, reduces them and draws and presents the whole overview, against three pages read as
// the note book reads the page it opens, and beside that three page turns as a user makes them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CNoteDlg.h"
#include "canvas/CInkCanvas.h"
#include "canvas/CInkPens.h"
#include "platform/files/CFile.h"
#include "platform/files/DevicePath.h"
#include "platform/files/Folder.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "store/CPageFile.h"
#include "tests/canvas/RecordingPrompt.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kW = 240;
constexpr int kH = 268;
const std::u16string kFirstPage = u"\\My documents\\Skrivo Doc\\notefile0.dat";

// A device root and registry of the run's own with a note book of `pages` pages of handwriting,
// opened in the middle. The pages are one written page file and hard links to it, so that ten
// thousand of them take the disk space of one.
class OverviewRoot {
  public:
    explicit OverviewRoot(int pages) : m_temp("skrivo-bench-overview"), m_dir(m_temp.path()) {
        std::filesystem::create_directories(m_dir / "root");
        Use();
        if (!Folder::Create(u"\\My documents") || !Folder::Create(u"\\My documents\\Skrivo Doc"))
            Fail("note folder");
        RegisterResources();
        CRegKey key(HKEY_CURRENT_USER, u"Software\\tarvik\\lumo");
        const int recent = pages / 2;
        for (const auto& [name, value] : {std::pair{u"run", 1}, {u"recentpg", recent}})
            if (key.SetValue(name, REG_BINARY, &value, 4) != RegResult::ok) Fail("registry file");
        WriteHandwriting();
        const std::filesystem::path folder = m_dir / "root" / "My documents" / "Skrivo Doc";
        for (int i = 1; i < pages; ++i)
            std::filesystem::create_hard_link(folder / "notefile0.dat",
                                              folder / ("notefile" + std::to_string(i) + ".dat"));
        CSafeFile index(u"\\My documents\\Skrivo Doc\\note.info");
        index.Write(&pages, 4);
        index.Commit();
    }
    OverviewRoot(const OverviewRoot&) = delete;
    OverviewRoot& operator=(const OverviewRoot&) = delete;
    void Use() {
        DevicePath::SetRoot(m_dir / "root");
        Registry::SetFile(m_dir / "registry.reg");
    }

  private:
    static void Fail(const char* what) {
        std::fprintf(stderr, "cannot write the benchmark's %s\n", what);
        std::exit(1);
    }
    // Lines of zigzag strokes over the page, as a page of writing has them.
    static void WriteHandwriting() {
        RecordingPrompt prompt;
        CInkCanvas canvas(kW, kH, prompt);
        Surface screen(kW, kH);
        CDC screenDC(screen);
        CInkPens pens;
        pens.ChooseSize(2);
        pens.ChooseInk(7);
        for (int line = 16; line + 8 < kH; line += 24)
            for (int x = 4; x + 12 < kW; x += 9) {
                pens.PenSegment(&canvas, x, line, x + 4, line - 8, &screenDC);
                pens.PenSegment(&canvas, x + 4, line - 8, x + 9, line + 2, &screenDC);
            }
        CSafeFile file(kFirstPage);
        CPageFile::WriteHeader(file, kH, kW);
        BITMAP info;
        canvas.GetInkBitmapInfo(&info);
        CPageFile::WritePixels(file, canvas.GetInkDC(), info);
        file.Commit();
    }

    TempFolder m_temp;
    std::filesystem::path m_dir;
};

OverviewRoot& RootOf(int pages) {
    static std::vector<std::pair<int, std::unique_ptr<OverviewRoot>>> roots;
    for (auto& [count, root] : roots)
        if (count == pages) return *root;
    roots.emplace_back(pages, std::make_unique<OverviewRoot>(pages));
    return *roots.back().second;
}

// Runs body in a note window at zoom 1 on the book of `pages` pages. A message box fails the run.
void InNoteWindow(benchmark::State& state, int pages, const std::function<void(CNoteDlg&)>& body) {
    RootOf(pages).Use();
    int boxes = 0;
    SetMessageBoxAnswerer([&](const MessageBoxRequest&) {
        ++boxes;
        return IDOK;
    });
    uitest::SetZoom(1);
    CNoteDlg dlg;
    uitest::WhenDialogRuns(IDD_NOTE_DIALOG, [&](CDialog& running) {
        auto& note = static_cast<CNoteDlg&>(running);
        uitest::ProcessEvents();
        body(note);
        uitest::SendCommand(running, ID_EXIT);
    });
    dlg.DoModal();
    SetMessageBoxAnswerer({});
    if (boxes > 0) state.SkipWithError("a message box came up");
}

// Ctrl+G through the host's key event: the overview made, its first screen's pages read and
// reduced, drawn and presented. Closing it again is not counted.
void Open(benchmark::State& state, int pages) {
    InNoteWindow(state, pages, [&](CNoteDlg& dlg) {
        long long reads = 0;
        for (auto _ : state) {
            uitest::PressKey(dlg, 'G', MK_CONTROL);
            state.PauseTiming();
            if (dlg.GetOverview() == nullptr) {
                state.SkipWithError("no overview");
                break;
            }
            reads += dlg.GetOverview()->GetPictures().GetReads();
            uitest::PressKey(dlg, VK_ESCAPE);
            uitest::ProcessEvents();
            state.ResumeTiming();
        }
        state.counters["reads"] =
            benchmark::Counter(double(reads), benchmark::Counter::kAvgIterations);
    });
}

// A wheel notch towards the user: the next row, never seen before, read and drawn. At the end of
// the book the overview starts again from the top, outside the timing.
void Row(benchmark::State& state) {
    InNoteWindow(state, 10000, [&](CNoteDlg& dlg) {
        uitest::PressKey(dlg, 'G', MK_CONTROL);
        COverview* overview = dlg.GetOverview();
        if (overview == nullptr) {
            state.SkipWithError("no overview");
            return;
        }
        long long reads = 0;
        for (auto _ : state) {
            const long long before = overview->GetPictures().GetReads();
            uitest::InjectWheel(dlg, -WHEEL_DELTA);
            reads += overview->GetPictures().GetReads() - before;
            if (overview->GetTopRow() + COverview::kRows >= overview->GetRowCount()) {
                state.PauseTiming();
                uitest::PressKey(dlg, VK_HOME);
                state.ResumeTiming();
            }
        }
        state.counters["reads"] =
            benchmark::Counter(double(reads), benchmark::Counter::kAvgIterations);
    });
}

// Three page files read as the note book reads the page it opens: opened, sized, read and
// copied into the canvas's ink layer.
void PageReads(benchmark::State& state) {
    RootOf(10000).Use();
    RecordingPrompt prompt;
    CInkCanvas canvas(kW, kH, prompt);
    BITMAP info;
    canvas.GetInkBitmapInfo(&info);
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const std::u16string name = u"\\My documents\\Skrivo Doc\\notefile" +
                                        std::u16string(1, char16_t(u'1' + i)) + u".dat";
            CFile file;
            CFileStatus status;
            if (!file.Open(name, CFile::modeRead | CFile::typeBinary) ||
                !CFile::GetStatus(name, status)) {
                state.SkipWithError("no page file");
                return;
            }
            CPageFile::FileSource source(file, static_cast<unsigned long long>(status.m_size));
            benchmark::DoNotOptimize(CPageFile::ReadPageFile(source, canvas.GetInkDC(), info));
        }
    }
}

// Three pages read as a user reads them in the note window: three page turns by the arrow keys
// (nothing to save), each page read into the canvas, composed, numbered and presented. Forward
// in one iteration and back in the next.
void PageTurns(benchmark::State& state) {
    InNoteWindow(state, 10000, [&](CNoteDlg& dlg) {
        bool forward = true;
        for (auto _ : state) {
            for (int i = 0; i < 3; ++i) uitest::PressKey(dlg, forward ? VK_RIGHT : VK_LEFT);
            forward = !forward;
        }
    });
}

const bool registered = [] {
    for (const int pages : {1000, 10000})
        benchmark::RegisterBenchmark(("overview/open/" + std::to_string(pages)).c_str(), Open,
                                     pages)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("overview/row/240x268", Row)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("overview/pagereads/240x268", PageReads)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("overview/pageturns/240x268", PageTurns)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
