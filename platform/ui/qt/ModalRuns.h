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
// The innermost running dialog of any template, or null.
CDialog* innermostRun();
// Ends every running modal dialog but keep, innermost first, as Cancel would (EndDialog(IDCANCEL)):
// each returns once control is back in its loop.
void endRunsAbove(const CWnd* keep);

using RunAction = std::function<void(CDialog&)>;
void addRunAction(unsigned templateId, RunAction action);
// The first waiting action for the template, taken out of the queue; else the action set for
// every run (a copy of it); empty when neither is there.
RunAction takeRunAction(unsigned templateId);
// An action for every run that has no waiting action of its own; an empty one takes it away.
void setEveryRunAction(RunAction action);

}  // namespace ui_detail
