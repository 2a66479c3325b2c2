// Runs the benchmarks and ends with the table of ratios that the hot paths must reach, each
// taken from this one run; exits with 1 when any of them missed its bound.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "bench/Sizes.h"
#include "bench/XcbRun.h"

void RegisterWindowBenchmarks();
void RegisterXcbWindowBenchmarks();

namespace {

// The console report, plus the real time of every benchmark by name (the median when the runs
// are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * Scale(run.time_unit);
                for (const auto& [name, counter] : run.counters)
                    counters[run.run_name.function_name + ":" + name] = counter.value;
            }
        }
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> counters;

  private:
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1.0;
            case benchmark::kMillisecond:
                return 1e-3;
            case benchmark::kMicrosecond:
                return 1e-6;
            default:
                return 1e-9;
        }
    }
};

struct Figure {
    const char* path;
    const char* what;
    const char* over;  // benchmark the path is measured against
    const char* overWhat;
    double limit;         // 0: shown beside, nothing to reach
    bool window = false;  // run at each zoom of the note window rather than at each page size
};

// A ratio the path must reach and, where there is a peer, how it stands against it.
constexpr Figure kFigures[] = {
    {"compose/skrivo", "full composition", "compose/floor", "3 plain page copies", 1.5},
    {"compose/skrivo", "full composition", "compose/qt", "QPainter peer", 1.0},
    {"hand/skrivo", "hand move", "hand/floor", "5 plain page copies", 1.5},
    {"pen/skrivo", "pen move", "compose/skrivo", "one full composition", 0.05},
    {"pen/skrivo", "pen move", "pen/qt", "QPainter peer", 1.0},
    {"eraser/skrivo", "eraser move", "compose/skrivo", "one full composition", 0.10},
    {"pageturn/skrivo", "page turn", "pageturn/floor", "POSIX write, fsync, rename, read", 1.5},
    {"export/skrivo", "export of 1,000 pages to PNG", "export/qt", "Qt: read, QImage, PNG", 1.3},
    // Each rename of ours also checks both device paths and refuses to replace a file.
    {"foldermove/skrivo", "folder move, 1,000 pages", "foldermove/floor", "1,001 POSIX renames",
     3.0},
    // A row of three pages read, reduced, and the whole overview drawn and presented, against
    // three pages read as the note book reads the page it opens; and beside it three page turns.
    {"overview/row", "overview scrolled one row", "overview/pagereads",
     "three page reads, as the note book reads a page", 1.0},
    {"overview/row", "overview scrolled one row", "overview/pageturns",
     "three page turns: read, composed, numbered, presented", 0},
    {"undo/clear", "undo and redo of a whole-page clear", "compose/skrivo", "one full composition",
     1.0},
    {"delete/skrivo", "delete page 1 of 10,000", "delete/floor",
     "9,999 POSIX renames in the folder", 1.5},
    {"window/move", "stylus move, whole path", "window/whole", "one whole-window present", 0.05,
     true},
    {"window/move", "stylus move, whole path", "window/pen", "the pen's own drawing", 0, true},
    {"window/eraser", "eraser move, whole path", "window/whole", "one whole-window present", 0.10,
     true},
    {"window/pagenumber", "page number box", "window/whole", "one whole-window present", 0.05,
     true},
    {"window/composition", "composition, presented", "window/whole", "one whole-window present",
     1.0, true},
    // Timed from the pen's touch to its lift, while the autosave writes the page between strokes.
    {"window/stroke/autosave-on", "pen stroke of 16 moves, autosave on",
     "window/stroke/autosave-off", "the same, autosave off", 1.1, true},
};

// A run by name; one timed by hand carries the suffix its time type adds.
std::map<std::string, double>::const_iterator FindRun(const std::map<std::string, double>& seconds,
                                                      const std::string& name) {
    const auto plain = seconds.find(name);
    return plain != seconds.end() ? plain : seconds.find(name + "/manual_time");
}

// The suffix of each run's name, and what the table calls it.
std::vector<std::pair<std::string, std::string>> RunsOf(const Figure& f) {
    std::vector<std::pair<std::string, std::string>> runs;
    if (f.window) {
        for (const char* zoom : {"1", "2", "3"})
            runs.emplace_back(std::string("z") + zoom, std::string("240x320 at zoom ") + zoom);
    } else {
        for (const PageSize& size : kPageSizes) runs.emplace_back(size.name, size.name);
    }
    return runs;
}

// A cost that must grow no faster than the count it is run at.
struct Growth {
    const char* large;
    const char* small;
    const char* what;
    const char* overWhat;
    const char* size;
    double limit;
};

constexpr Growth kGrowths[] = {
    {"reorder/10000", "reorder/1000", "Re-Order Note dialog opened", "the same at 1,000 pages",
     "10,000 pages", 15.0},
    {"overview/open/10000", "overview/open/1000", "overview opened (Ctrl+G)",
     "the same at 1,000 pages", "10,000 pages", 1.5},
};

// Prints the table; returns how many ratios missed their bounds.
int PrintRatios(const std::map<std::string, double>& seconds) {
    int missed = 0;
    std::printf("\n| path | against | page | time | ratio | must reach | reached |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Figure& f : kFigures)
        for (const auto& [suffix, page] : RunsOf(f)) {
            const auto a = FindRun(seconds, std::string(f.path) + "/" + suffix);
            const auto b = FindRun(seconds, std::string(f.over) + "/" + suffix);
            if (a == seconds.end() || b == seconds.end()) continue;
            const double ratio = a->second / b->second;
            if (f.limit == 0) {
                std::printf("| %s | %s | %s | %.1f us | %.3g | - | - |\n", f.what, f.overWhat,
                            page.c_str(), a->second * 1e6, ratio);
                continue;
            }
            const bool reached = f.limit == 1.0 ? ratio < f.limit : ratio <= f.limit;
            missed += !reached;
            std::printf("| %s | %s | %s | %.1f us | %.3g | %s %.2f | %s |\n", f.what, f.overWhat,
                        page.c_str(), a->second * 1e6, ratio, f.limit == 1.0 ? "<" : "<=", f.limit,
                        reached ? "yes" : "NO");
        }
    for (const Growth& g : kGrowths) {
        const auto a = seconds.find(g.large);
        const auto b = seconds.find(g.small);
        if (a == seconds.end() || b == seconds.end()) continue;
        const double ratio = a->second / b->second;
        missed += ratio > g.limit;
        std::printf("| %s | %s | %s | %.1f us | %.3g | <= %.2f | %s |\n", g.what, g.overWhat,
                    g.size, a->second * 1e6, ratio, g.limit, ratio <= g.limit ? "yes" : "NO");
    }
    return missed;
}

// A short stroke's history entry against the bytes of the rectangle it changed. Returns how
// many entries missed their bound.
int PrintEntryRatio(const std::map<std::string, double>& counters) {
    constexpr double kLimit = 4.0;
    bool header = false;
    int missed = 0;
    for (const PageSize& size : kPageSizes) {
        const std::string run = std::string("undo/stroke/") + size.name;
        const auto entry = counters.find(run + ":entry_bytes");
        const auto rect = counters.find(run + ":rect_bytes");
        if (entry == counters.end() || rect == counters.end() || rect->second <= 0) continue;
        if (!header) {
            std::printf("\n| entry | against | page | bytes | ratio | must reach | reached |\n");
            std::printf("|---|---|---|---|---|---|---|\n");
            header = true;
        }
        const double ratio = entry->second / rect->second;
        std::printf(
            "| short stroke's history entry | its bounding rectangle's pixels (%.0f bytes) "
            "| %s | %.0f | %.3g | <= %.2f | %s |\n",
            rect->second, size.name, entry->second, ratio, kLimit, ratio <= kLimit ? "yes" : "NO");
        if (ratio > kLimit) ++missed;
    }
    return missed;
}

// The folder browser's expansion of a folder with ten thousand subfolders, against listing it.
// Returns 1 when the ratio missed its bound.
int PrintFolderRatio(const std::map<std::string, double>& seconds) {
    constexpr double kLimit = 10.0;
    const auto a = seconds.find("browse/skrivo");
    const auto b = seconds.find("browse/floor");
    if (a == seconds.end() || b == seconds.end()) return 0;
    const double ratio = a->second / b->second;
    std::printf("\n| path | against | folder | time | ratio | must reach | reached |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::printf(
        "| folder expansion | plain listing | 10,000 subfolders | %.1f us | %.3g | <= %.2f | %s "
        "|\n",
        a->second * 1e6, ratio, kLimit, ratio <= kLimit ? "yes" : "NO");
    return ratio > kLimit;
}

// The overview's first screen at 10,000 pages, against the time a user waits for it. Returns 1
// when it took longer.
int PrintOverviewFirstScreen(const std::map<std::string, double>& seconds) {
    constexpr double kLimit = 0.100;
    const auto a = seconds.find("overview/open/10000");
    if (a == seconds.end()) return 0;
    std::printf(
        "\n| path | page | time | must reach | reached |\n|---|---|---|---|---|\n"
        "| overview's first screen | 10,000 pages | %.2f ms | <= %.0f ms | %s |\n",
        a->second * 1e3, kLimit * 1e3, a->second <= kLimit ? "yes" : "NO");
    return a->second > kLimit;
}

// The run on xcb: the processor time per move of the program and of the X server, each against
// the same for a present of the whole window. A move's cost is that of an event through the X
// server, the loop's turn and a paint of the few pixels it drew, whatever the window's size: at
// zoom 1 a whole present is about as cheap, at zoom 2 and 3 a move must cost less than one, and a
// move at zoom 3 at most a quarter more than at zoom 1.
int PrintXcbRatios(const std::map<std::string, double>& counters) {
    int missed = 0;
    const struct {
        const char* what;
        bool bounded;
        double (*of)(double program, double server);
    } rows[] = {
        {"program", false, [](double p, double) { return p; }},
        {"X server", false, [](double, double x) { return x; }},
        {"program + X server", true, [](double p, double x) { return p + x; }},
    };
    auto find = [&](const std::string& run, const char* counter, double& value) {
        const auto it = counters.find(run + ":" + counter);
        if (it == counters.end()) return false;
        value = it->second;
        return true;
    };
    bool header = false;
    std::map<std::string, double> moveTotal;
    for (const char* zoom : {"1", "2", "3"}) {
        const std::string move = std::string("xcb/window/move/z") + zoom;
        const std::string whole = std::string("xcb/window/whole/z") + zoom;
        double mp = 0, mx = 0, wp = 0, wx = 0;
        if (!find(move, "program_us", mp) || !find(move, "xserver_us", mx)) continue;
        moveTotal[zoom] = mp + mx;
        if (!find(whole, "program_us", wp) || !find(whole, "xserver_us", wx)) continue;
        if (!header) {
            std::printf(
                "\n| processor time per stylus move on xcb | against | page | time | "
                "ratio | must reach | reached |\n");
            std::printf("|---|---|---|---|---|---|---|\n");
            header = true;
        }
        for (const auto& row : rows) {
            const double a = row.of(mp, mx);
            const double b = row.of(wp, wx);
            const double ratio = a / b;
            const bool bounded = row.bounded && std::string(zoom) != "1";
            std::printf(
                "| %s | the same for one whole-window present (%.1f us) | 240x320 at zoom %s "
                "| %.1f us | %.3g | %s | %s |\n",
                row.what, b, zoom, a, ratio, bounded ? "< 1.00" : "-",
                bounded ? (ratio < 1.0 ? "yes" : "NO") : "-");
            missed += bounded && ratio >= 1.0;
        }
    }
    if (moveTotal.count("1") && moveTotal.count("3")) {
        constexpr double kLimit = 1.25;
        const double ratio = moveTotal["3"] / moveTotal["1"];
        std::printf(
            "| program + X server | the same at zoom 1 | 240x320 at zoom 3 | %.1f us | %.3g | "
            "<= %.2f | %s |\n",
            moveTotal["3"], ratio, kLimit, ratio <= kLimit ? "yes" : "NO");
        missed += ratio > kLimit;
    }
    double paints = 0, seen = 0;
    if (find("xcb/window/burst/z2", "paints_per_move", paints) &&
        find("xcb/window/burst/z2", "moves_seen", seen))
        std::printf(
            "\nA zigzag of 200 moves sent with no pause, zoom 2: %.0f %% of the moves reached "
            "the window, in %.2f paints per move.\n",
            seen * 100, paints);
    return missed;
}

// The benchmark filter among the arguments, "" where there is none.
std::string FilterOf(int argc, char** argv) {
    constexpr const char* kFlag = "--benchmark_filter=";
    std::string filter;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0)
            filter = argv[i] + std::strlen(kFlag);
    return filter;
}

// The xcb runs the filter picks, as a filter of their exact names; "" where it picks none.
std::string XcbFilter(const std::string& filter) {
    const bool all = filter.empty() || filter == "." || filter == "all";
    const bool negative = !filter.empty() && filter[0] == '-';
    const std::regex pattern(all        ? "."
                             : negative ? filter.substr(1)
                                        : filter,
                             std::regex::extended);
    std::string names;
    for (const char* run :
         {"move/z1", "move/z2", "move/z3", "whole/z1", "whole/z2", "whole/z3", "burst/z2"}) {
        const std::string name = std::string("xcb/window/") + run;
        if (all || std::regex_search(name, pattern) != negative)
            names += (names.empty() ? "" : "|") + name;
    }
    // A run with a fixed count of iterations has it after its name.
    return names.empty() ? "" : "^(" + names + ")(/|$)";
}

}  // namespace

int main(int argc, char** argv) {
    if (xcbbench::TakeChildFlag(argc, argv)) {
        // Run again under the X server: the window benchmarks on the xcb platform alone.
        QApplication app(argc, argv);
        RegisterXcbWindowBenchmarks();
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        const int missed = PrintXcbRatios(reporter.counters);
        if (missed > 0)
            std::fprintf(stderr, "\n%d %s on xcb\n", missed,
                         missed == 1 ? "ratio missed its bound" : "ratios missed their bounds");
        return missed > 0 ? 1 : 0;
    }
    // The arguments as given, for the run on xcb; Initialize takes its own out of argv.
    std::vector<std::string> given(argv, argv + argc);
    const std::string xcbFilter = XcbFilter(FilterOf(argc, argv));
    // The QPainter peers need a GUI application for their fonts and paint engines, and the folder
    // browser, the dialogs and the note window one with widgets; none needs a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int missed = 0;
    {
        QApplication app(argc, argv);
        RegisterWindowBenchmarks();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        missed = PrintRatios(reporter.seconds) + PrintFolderRatio(reporter.seconds) +
                 PrintOverviewFirstScreen(reporter.seconds) + PrintEntryRatio(reporter.counters);
    }
    if (!xcbFilter.empty()) {
        std::vector<char*> args;
        for (std::string& a : given)
            if (a.rfind("--benchmark_filter=", 0) != 0) args.push_back(a.data());
        std::string filter = "--benchmark_filter=" + xcbFilter;
        args.push_back(filter.data());
        std::fflush(stdout);
        // The run on xcb fails where its own ratios miss.
        if (xcbbench::RunOnXvfb(int(args.size()), args.data()) != 0) ++missed;
    }
    if (missed == 0) return 0;
    // A run that misses a bound fails, so that a script or CI that runs it stops there.
    std::fprintf(stderr, "\n%d %s\n", missed,
                 missed == 1 ? "ratio missed its bound" : "ratios missed their bounds");
    return 1;
}
