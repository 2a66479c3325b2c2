// The Re-Order Note dialog of a large note book: built, shown with its list of page numbers,
// the first page chosen and OK pressed, in its real modal loop. Its cost must grow with the
// page count and nothing more.
#include <benchmark/benchmark.h>

#include "dialogs/CReorderDlg.h"
#include "platform/ui/UiTest.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

void Reorder(benchmark::State& state, int pages) {
    static const bool resources = (RegisterResources(), true);
    (void)resources;
    for (auto _ : state) {
        CReorderDlg dlg;
        dlg.m_nCount = pages;
        dlg.m_nPage = pages - 1;
        bool chosen = false;
        uitest::WhenDialogRuns(IDD_REORDER, [&](CDialog& running) {
            chosen = uitest::ChooseComboItem(running, IDC_REORDER_PAGE, 0) &&
                     uitest::PressButton(running, IDOK);
        });
        if (dlg.DoModal() != IDOK || !chosen || dlg.m_nPage != 0) {
            state.SkipWithError("the dialog did not hand back the first page");
            return;
        }
    }
}

const bool registered = [] {
    for (const int pages : {1000, 10000}) {
        benchmark::RegisterBenchmark(("reorder/" + std::to_string(pages)).c_str(), Reorder, pages)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
