// A change of folder of a note book of 1,000 pages (the move record written whole, every page file
// and the index renamed across, the record removed), beside the same renames made with plain
// POSIX calls. The pages go back and forth between two folders. And the delete of page 1 of
// 10,000 pages in the save folder (9,999 renames, the index written), beside 9,999 plain renames
// in the same folder.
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

constexpr int kDeletePages = 10000;

struct DeleteRoot {
    DeleteRoot() {
        folder = root.path / "My documents" / "Skrivo Doc";
        std::filesystem::create_directories(folder);
        for (int i = 0; i < kDeletePages; ++i) std::ofstream(folder / PageFile(i)) << i;
    }
    static std::string PageFile(int i) { return "notefile" + std::to_string(i) + ".dat"; }
    BenchRoot root;
    std::filesystem::path folder;
};

void DeleteFirstOfMany(benchmark::State& state, int w, int h) {
    DeleteRoot root;
    BenchPage page(w, h);
    CNoteBook book(w, h, page.prompt);
    book.SetPaper(page.paper.GetBitmap());
    book.SetFolder(u"\\My documents\\Skrivo Doc");
    book.NewPage()->SetModified(false);
    book.LoadIndex();
    if (book.GetCount() != kDeletePages) std::abort();
    book.GoToPage(1);
    for (auto _ : state) {
        book.DeletePage();
        state.PauseTiming();
        // The book grows back to its size for the next delete, with page 1 current again.
        std::ofstream(root.folder / DeleteRoot::PageFile(kDeletePages - 1)) << 0;
        book.LoadIndex();
        if (book.GetCount() != kDeletePages || book.GetCurrent() != 1) std::abort();
        state.ResumeTiming();
    }
}

void DeleteFloor(benchmark::State& state, int, int) {
    DeleteRoot root;
    const std::filesystem::path temp = root.folder / "notetemp.dat";
    for (auto _ : state) {
        if (std::rename((root.folder / DeleteRoot::PageFile(1)).c_str(), temp.c_str()) != 0)
            std::abort();
        for (int i = 1; i + 1 < kDeletePages; ++i) {
            if (std::rename((root.folder / DeleteRoot::PageFile(i + 1)).c_str(),
                            (root.folder / DeleteRoot::PageFile(i)).c_str()) != 0)
                std::abort();
        }
        state.PauseTiming();
        if (std::rename(temp.c_str(),
                        (root.folder / DeleteRoot::PageFile(kDeletePages - 1)).c_str()) != 0)
            std::abort();
        state.ResumeTiming();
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
    benchmark::RegisterBenchmark(("delete/skrivo" + name).c_str(), DeleteFirstOfMany, size.width,
                                 size.height)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("delete/floor" + name).c_str(), DeleteFloor, size.width,
                                 size.height)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
