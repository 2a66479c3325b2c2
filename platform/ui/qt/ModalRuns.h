// The dialogs whose modal loops are running, innermost last, and the test actions waiting for a
// run of a given template.
#pragma once

#include <functional>

class CDialog;

namespace ui_detail {

void beginRun(CDialog& dialog);
void endRun(CDialog& dialog);
CDialog* innermostRun(unsigned templateId);

using RunAction = std::function<void(CDialog&)>;
void addRunAction(unsigned templateId, RunAction action);
// The first waiting action for the template, taken out of the queue; empty when none waits.
RunAction takeRunAction(unsigned templateId);

}  // namespace ui_detail
