// Expanding a folder of ten thousand subfolders in the folder browser (read the folder, insert
// the items, lay the tree out and paint it) beside a plain listing of the same folder (opendir,
// readdir, closedir) in the same run.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BenchRoot.h"
#include "browser/CFolderDlg.h"
#include "platform/ui/UiTest.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

constexpr int kSubfolders = 10000;

// Made once for the whole run: a root holding "Big" with its subfolders.
struct Fixture {
    Fixture() {
        const std::filesystem::path big = root.path / "Big";
        std::filesystem::create_directory(big);
        char name[32];
        for (int i = 0; i < kSubfolders; ++i) {
            std::snprintf(name, sizeof name, "Folder %05d", i);
            std::filesystem::create_directory(big / name);
        }
        RegisterResources();
    }
    BenchRoot root;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Listing(benchmark::State& state) {
    const std::string big = (Shared().root.path / "Big").string();
    for (auto _ : state) {
        DIR* folder = ::opendir(big.c_str());
        int count = 0;
        while (const dirent* entry = ::readdir(folder)) {
            benchmark::DoNotOptimize(entry->d_name[0]);
            ++count;
        }
        ::closedir(folder);
        if (count != kSubfolders + 2) {
            state.SkipWithError("the folder changed");
            break;
        }
    }
}

HTREEITEM ChildNamed(CTreeCtrl& tree, HTREEITEM parent, const std::u16string& name) {
    for (HTREEITEM child = tree.GetChildItem(parent); child != nullptr;
         child = tree.GetNextSiblingItem(child))
        if (tree.GetItemText(child) == name) return child;
    return nullptr;
}

void Expansion(benchmark::State& state) {
    // Other benchmarks point the device root at roots of their own in between.
    DevicePath::SetRoot(Shared().root.path);
    uitest::EnsureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        CFolderDlg dlg;
        dlg.Create(IDD_BROWSE);
        uitest::ProcessEvents();
        CTreeCtrl& tree = dlg.m_tree;
        uitest::TapTreeButton(dlg, IDC_FOLDER_TREE, tree.GetRootItem());
        const HTREEITEM big = ChildNamed(tree, tree.GetRootItem(), u"Big");
        uitest::ProcessEvents();
        state.ResumeTiming();

        uitest::TapTreeButton(dlg, IDC_FOLDER_TREE, big);
        uitest::ProcessEvents();  // the layout and the paint that show the new rows

        state.PauseTiming();
        int count = 0;
        for (HTREEITEM child = tree.GetChildItem(big); child;
             child = tree.GetNextSiblingItem(child))
            ++count;
        dlg.DestroyWindow();
        uitest::ProcessEvents();
        if (count != kSubfolders) {
            state.SkipWithError("not every subfolder was listed");
            break;
        }
        state.ResumeTiming();
    }
}

BENCHMARK(Listing)->Name("browse/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Expansion)->Name("browse/skrivo")->Unit(benchmark::kMillisecond);

}  // namespace
