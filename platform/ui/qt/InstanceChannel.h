// The local socket through which a second start asks the running program to show its window
// (CWinApp::ShowRunningInstance and ListenForInstances).
#pragma once

namespace ui_detail {

// Requests to show the window taken so far, for tests.
int showRequestsTaken();
// Stops listening and removes the socket; the application object's end does it.
void closeInstanceListener();

}  // namespace ui_detail
