// The page turn: the current page modified, the note book saves it (new file, flush, rename,
// index file likewise) and loads the next, beside the same bytes moved with plain POSIX calls.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchPage.h"
#include "bench/BenchRoot.h"
#include "bench/Sizes.h"
#include "platform/files/Folder.h"
#include "store/CNoteBook.h"

namespace {

// Works on a two-page book, so that each iteration dirties the page on view and turns to the other
// one; a save and a load are both in the timed part.
void PageTurn(benchmark::State& state, int w, int h) {
    BenchRoot root;
    BenchPage page(w, h);
    if (!Folder::Create(u"\\Notes")) std::abort();  // a fresh root: the folder must be new
    CNoteBook book(w, h, page.prompt);
    book.SetPaper(page.paper.GetBitmap());
    book.SetFolder(u"\\Notes");
    book.NewPage();
    book.NewPage();
    book.GoToPage(0);
    for (auto _ : state) {
        CInkCanvas* canvas = book.GetCanvas();
        canvas->PutPixel(5, 5, RGB(0, 0, 0));
        // 1 - current swaps 0 and 1 and nothing else, which is why the loop has to start from page
        // 0 or 1.
        book.GoToPage(1 - book.GetCurrent());
    }
}

// Replaces target with a followed by b, where b may be empty. The bytes go to a ".new" file in the
// same folder and are flushed before the rename, so the target's name never stands for a
// half-written file.
void WriteWhole(const std::filesystem::path& target, const std::vector<unsigned char>& a,
                const std::vector<unsigned char>& b) {
    const std::string temp = target.string() + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, a.data(), a.size()) < 0 ||
        (!b.empty() && ::write(fd, b.data(), b.size()) < 0) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (std::rename(temp.c_str(), target.c_str()) != 0) std::abort();
    // The rename is an entry in the folder, not in the file, so the folder needs a flush of its
    // own to make it durable.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) std::abort();
    ::close(dir);
}

// The page file (header and pixels) and the index file written whole, then the other page read.
void PageTurnFloor(benchmark::State& state, int w, int h) {
    BenchRoot root;
    const std::filesystem::path folder = root.path / "Notes";
    std::filesystem::create_directory(folder);
    const std::vector<unsigned char> header(14, 1);
    // Three bytes a pixel with no row padding: 240 x 268 gives 192,960 bytes, 192,974 with the
    // header. Widening to size_t first keeps the product out of int.
    std::vector<unsigned char> pixels(std::size_t(w) * std::size_t(h) * 3, 0x7F);
    const std::vector<unsigned char> index(4, 2);
    const std::vector<unsigned char> none;
    // Both pages must exist before the loop, since the first pass already reads notefile1.dat.
    for (const char* name : {"notefile0.dat", "notefile1.dat"})
        WriteWhole(folder / name, header, pixels);
    int current = 0;
    for (auto _ : state) {
        WriteWhole(folder / ("notefile" + std::to_string(current) + ".dat"), header, pixels);
        WriteWhole(folder / "note.info", index, none);
        current = 1 - current;
        const std::string next =
            (folder / ("notefile" + std::to_string(current) + ".dat")).string();
        const int fd = ::open(next.c_str(), O_RDONLY | O_CLOEXEC);
        unsigned char head[14];
        // The pixels land in the buffer that the next pass writes out; both files hold the same
        // bytes, so its content stays the same.
        if (fd < 0 || ::read(fd, head, sizeof head) != ssize_t(sizeof head) ||
            ::read(fd, pixels.data(), pixels.size()) != ssize_t(pixels.size()))
            std::abort();
        ::close(fd);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Initialising this constant runs the lambda, which registers the benchmarks before main starts.
const bool registered = [] {
    for (const PageSize& size : kPageSizes) {
        const std::string name = std::string("/") + size.name;
        benchmark::RegisterBenchmark(("pageturn/skrivo" + name).c_str(), PageTurn, size.width,
                                     size.height);
        benchmark::RegisterBenchmark(("pageturn/floor" + name).c_str(), PageTurnFloor, size.width,
                                     size.height);
    }
    return true;
}();

}  // namespace
