// The page sizes every benchmark runs at: the default page and a large one, and the registration
// of a table of page benchmarks at each of them.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

struct PageSize {
    const char* name;
    int width;
    int height;
};

inline constexpr PageSize kPageSizes[] = {{"240x268", 240, 268}, {"1920x1080", 1920, 1080}};

// A benchmark of a page of the given size.
using PageBenchmark = void (*)(benchmark::State&, int width, int height);
struct NamedPageBenchmark {
    const char* name;
    PageBenchmark run;
};

// Each benchmark at each page size, named "name/size".
template <std::size_t N>
bool RegisterAtEveryPageSize(const NamedPageBenchmark (&runs)[N]) {
    for (const PageSize& size : kPageSizes)
        for (const NamedPageBenchmark& run : runs)
            benchmark::RegisterBenchmark((std::string(run.name) + "/" + size.name).c_str(), run.run,
                                         size.width, size.height);
    return true;
}
