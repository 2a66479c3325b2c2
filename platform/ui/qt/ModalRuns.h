// The dialogs whose modal loops are running, innermost last, and the test actions waiting for a
// run of a given template.
#pragma once

#include <functional>

class CDialog;
class CWnd;

namespace ui_detail {

void beginRun(CDialog& dialog);
void endRun(CDialog& dialog);
CDialog* innermostRun(unsigned templateId);
// Ends every running modal dialog but keep, innermost first, as Cancel would (EndDialog(IDCANCEL)):
// each returns once control is back in its loop.
void endRunsAbove(const CWnd* keep);

using RunAction = std::function<void(CDialog&)>;
void addRunAction(unsigned templateId, RunAction action);
// The first waiting action for the template, taken out of the queue; empty when none waits.
RunAction takeRunAction(unsigned templateId);

}  // namespace ui_detail
