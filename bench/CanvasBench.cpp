// The canvas's hot paths (full composition, hand, pen and eraser moves), each beside its floor
// of plain page copies and its QPainter peer, at the default page and at a large one.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPen>

#include "bench/BenchPage.h"
#include "bench/Sizes.h"

namespace {

void Compose(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    for (auto _ : state) {
        page.canvas->Show(&page.screenDC);
        benchmark::DoNotOptimize(page.screen.data());
    }
}

// Paper to view, ink to view, view to screen.
void ComposeFloor(benchmark::State& state, int w, int h) {
    PlainPages p(w, h, 4);
    for (auto _ : state) {
        p.Copy(0, 2);
        p.Copy(1, 2);
        p.Copy(2, 3);
        benchmark::ClobberMemory();
    }
}

// Paper drawn into the view, the ink over it with its transparency, the view onto the screen.
void ComposeQt(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    QtPage qt(page);
    for (auto _ : state) {
        {
            QPainter p(&qt.view);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, qt.paper);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.drawImage(0, 0, qt.ink);
        }
        {
            QPainter p(&qt.screen);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, qt.view);
        }
        benchmark::DoNotOptimize(qt.screen.constBits());
    }
}

void Hand(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    for (auto _ : state) {
        page.pens.HandSegment(page.canvas.get(), 100, 100, 101, 102, &page.screenDC);
        benchmark::DoNotOptimize(page.screen.data());
    }
}

// Ink to scratch and back, then the composition's three copies.
void HandFloor(benchmark::State& state, int w, int h) {
    PlainPages p(w, h, 5);
    for (auto _ : state) {
        p.Copy(0, 1);
        p.Copy(1, 0);
        p.Copy(2, 3);
        p.Copy(0, 3);
        p.Copy(3, 4);
        benchmark::ClobberMemory();
    }
}

void Pen(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    page.pens.ChooseSize(4);
    for (auto _ : state) {
        page.pens.PenSegment(page.canvas.get(), 100, 100, 110, 110, &page.screenDC);
        benchmark::DoNotOptimize(page.screen.data());
    }
}

// The same aliased five-pixel line and dot drawn into view, ink and screen.
void PenQt(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    QtPage qt(page);
    const QColor ink(0, 0, 0);
    const QPen wide(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen thin(ink, 1);
    for (auto _ : state) {
        for (QImage* image : {&qt.view, &qt.ink, &qt.screen}) {
            QPainter p(image);
            p.setPen(wide);
            p.drawLine(100, 100, 110, 110);
            p.setPen(thin);
            p.setBrush(ink);
            p.drawEllipse(108, 108, 4, 4);
        }
        benchmark::DoNotOptimize(qt.screen.constBits());
    }
}

void Eraser(benchmark::State& state, int w, int h) {
    BenchPage page(w, h);
    for (auto _ : state) {
        page.pens.EraserSegment(page.canvas.get(), 100, 100, 110, 100, &page.screenDC);
        benchmark::DoNotOptimize(page.screen.data());
    }
}

const NamedPageBenchmark kRuns[] = {
    {"compose/skrivo", Compose}, {"compose/floor", ComposeFloor}, {"compose/qt", ComposeQt},
    {"hand/skrivo", Hand},       {"hand/floor", HandFloor},       {"pen/skrivo", Pen},
    {"pen/qt", PenQt},           {"eraser/skrivo", Eraser},
};
const bool registered = RegisterAtEveryPageSize(kRuns);

}  // namespace
