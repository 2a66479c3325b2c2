// The ways the desktop ends the program, turned into one orderly end on the user-interface
// thread: SIGTERM, SIGHUP and SIGINT (a self-pipe read by the event loop), the session manager's
// save request and quit, and the display going away (the host ends the process through exit()).
#pragma once

namespace ui_detail {

// Installs the signal handlers, the notifier and the session manager's hooks; once, after the
// host application exists.
void installSessionEnd();
// Lifts what installSessionEnd set; for tests that end a session and go on.
void resetSessionEnd();
// The session is ending: message boxes and modal dialogs no longer open (they answer as Cancel
// does), and the ones open have ended.
bool sessionEnding();
// Ends the session now, as a signal does: every message box and modal dialog above the main
// window ends as Cancel would, then the application object is told.
void endSession();
// The process is ending under the program (exit() from the host): the application object is told
// while the main window still runs; nothing of the host's windows is used any more.
void setRunning(bool running);

}  // namespace ui_detail
