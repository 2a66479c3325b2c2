// Bookkeeping of modal runs; everything here runs on the one user-interface thread.
#include "platform/ui/qt/ModalRuns.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"

namespace ui_detail {

namespace {

// Two lists outlive the calls here: the dialogs in a modal run, pushed as each begins, so that the
// last is the innermost, and the actions queued by template id. Runs are searched from the back
// and actions from the front. The run list owns nothing, so endRun must follow each beginRun
// before its dialog is destroyed.
std::vector<CDialog*>& runs() {
    static std::vector<CDialog*> theRuns;
    return theRuns;
}

struct WaitingAction {
    unsigned templateId;
    RunAction action;
};

std::vector<WaitingAction>& waiting() {
    static std::vector<WaitingAction> theActions;
    return theActions;
}

RunAction& everyRun() {
    static RunAction theAction;
    return theAction;
}

}  // namespace

void beginRun(CDialog& dialog) {
    runs().push_back(&dialog);
}

void endRun(CDialog& dialog) {
    auto& all = runs();
    const auto it = std::find(all.rbegin(), all.rend(), &dialog);
    // base() of a reverse iterator points one element after it, so stepping on once gives the
    // forward iterator of the match itself. A dialog not listed changes nothing.
    if (it != all.rend()) all.erase(std::next(it).base());
}

CDialog* innermostRun(unsigned templateId) {
    const auto& all = runs();
    const auto it = std::find_if(all.rbegin(), all.rend(), [templateId](const CDialog* d) {
        return d->GetTemplateId() == templateId;
    });
    return it == all.rend() ? nullptr : *it;
}

CDialog* innermostRun() {
    const auto& all = runs();
    return all.empty() ? nullptr : all.back();
}

void endRunsAbove(const CWnd* keep) {
    // Walks a copy, so that a run leaving the list meanwhile cannot invalidate the iterators.
    const std::vector<CDialog*> all = runs();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (static_cast<const CWnd*>(*it) != keep) (*it)->EndDialog(IDCANCEL);
    }
}

void addRunAction(unsigned templateId, RunAction action) {
    waiting().push_back({templateId, std::move(action)});
}

RunAction takeRunAction(unsigned templateId) {
    auto& all = waiting();
    const auto it = std::find_if(all.begin(), all.end(), [templateId](const WaitingAction& w) {
        return w.templateId == templateId;
    });
    if (it == all.end()) return everyRun();
    // Moved out first, since erase destroys the element.
    RunAction action = std::move(it->action);
    all.erase(it);
    return action;
}

void setEveryRunAction(RunAction action) {
    everyRun() = std::move(action);
}

}  // namespace ui_detail
