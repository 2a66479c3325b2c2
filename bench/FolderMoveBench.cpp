// A change of folder of a note book of 1,000 pages (the move record written whole, every page file
// and the index renamed across, the record removed), beside the same renames made with plain
// POSIX calls. The pages go back and forth between two folders.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchPage.h"
#include "bench/BenchRoot.h"
#include "bench/Sizes.h"
#include "platform/files/DevicePath.h"
#include "platform/files/Folder.h"
#include "store/CNoteBook.h"

namespace {

constexpr int kPages = 1000;

// The device root with the pages in folder A and an empty B.
struct TempRoot : BenchRoot {
    TempRoot() {
        for (const char* folder : {"A", "B"}) std::filesystem::create_directory(path / folder);
        // Only names count for a rename: small files stand for the pages.
        for (int i = 0; i < kPages; ++i)
            std::ofstream(path / "A" / ("notefile" + std::to_string(i) + ".dat")) << i;
        std::ofstream(path / "A" / "note.info") << "0000";
    }
};

void FolderMove(benchmark::State& state, int w, int h) {
    TempRoot root;
    BenchPage page(w, h);
    CNoteBook book(w, h, page.prompt);
    book.SetPaper(page.paper.GetBitmap());
    book.SetFolder(u"\\A");
    book.NewPage()->SetModified(false);
    book.LoadIndex();
    if (book.GetCount() != kPages) std::abort();
    for (auto _ : state) book.SetFolder(book.GetFolder() == u"\\A" ? u"\\B" : u"\\A");
}

void FolderMoveFloor(benchmark::State& state, int, int) {
    TempRoot root;
    bool inA = true;
    for (auto _ : state) {
        const std::filesystem::path from = root.path / (inA ? "A" : "B");
        const std::filesystem::path to = root.path / (inA ? "B" : "A");
        for (int i = 0; i < kPages; ++i) {
            const std::string name = "notefile" + std::to_string(i) + ".dat";
            if (std::rename((from / name).c_str(), (to / name).c_str()) != 0) std::abort();
        }
        if (std::rename((from / "note.info").c_str(), (to / "note.info").c_str()) != 0)
            std::abort();
        inA = !inA;
    }
}

const bool registered = [] {
    const PageSize& size = kPageSizes[0];
    const std::string name = std::string("/") + size.name;
    benchmark::RegisterBenchmark(("foldermove/skrivo" + name).c_str(), FolderMove, size.width,
                                 size.height)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("foldermove/floor" + name).c_str(), FolderMoveFloor, size.width,
                                 size.height)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
