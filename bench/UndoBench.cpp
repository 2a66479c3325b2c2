// The ink history: undo and redo of a whole-page clear beside one full composition of the page
// (the page is then shown as after any change), and the history entry of a short stroke beside
// the bytes of its bounding rectangle, at the default page and at a large one.
#include <benchmark/benchmark.h>

#include "bench/BenchPage.h"
#include "bench/Sizes.h"
#include "canvas/CInkHistory.h"

namespace {

// One undo and one redo of a clear of the whole handwritten page.
void UndoClear(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    CInkHistory history;
    history.BeginChange(*page.canvas);
    page.canvas->Clear();
    if (!history.EndChange(0, *page.canvas)) {
        state.SkipWithError("the clear made no step");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Undo(0, *page.canvas));
        benchmark::DoNotOptimize(history.Redo(0, *page.canvas));
        benchmark::ClobberMemory();
    }
}

// A short stroke of the size-2 pen recorded as a step and undone again; its entry's bytes are
// set beside the bytes of the rectangle the stroke changed.
void StrokeEntry(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    page.canvas->Clear();
    CInkHistory history;
    auto stroke = [&] {
        history.BeginChange(*page.canvas);
        page.pens.PenSegment(page.canvas.get(), 100, 100, 112, 106, &page.screenDC);
        page.pens.PenSegment(page.canvas.get(), 112, 106, 124, 98, &page.screenDC);
        page.pens.DrawEndDot(page.canvas.get(), 124, 98);
        return history.EndChange(0, *page.canvas);
    };
    if (!stroke()) {
        state.SkipWithError("the stroke made no step");
        return;
    }
    const double entry = double(history.GetBytes());
    const CRect r = history.Undo(0, *page.canvas);
    const double rect = double(r.Width()) * r.Height() * sizeof(Pixel);
    for (auto _ : state) {
        stroke();
        benchmark::DoNotOptimize(history.Undo(0, *page.canvas));
    }
    state.counters["entry_bytes"] = entry;
    state.counters["rect_bytes"] = rect;
}

const NamedPageBenchmark kRuns[] = {{"undo/clear", UndoClear}, {"undo/stroke", StrokeEntry}};
const bool registered = RegisterAtEveryPageSize(kRuns);

}  // namespace
