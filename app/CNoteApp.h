// The application object: runs the note window as a modal dialog; the program ends with it. One
// program per note book: a second start asks the running one to show its window and ends.
#pragma once

#include <string>

#include "platform/ui/CWinApp.h"

class CNoteApp : public CWinApp {
  public:
    CNoteApp() = default;
    ~CNoteApp() override = default;
    BOOL InitInstance() override;
    // 0, or 1 when the note book is open in another program that did not answer.
    int ExitInstance() override;
    // The display went away: the note window's page is saved straight through its note book.
    void OnHostLost() override;

    // Called by the note window once it holds the book's lock: from here on a second start finds
    // this program.
    void ListenAsNoteBook();
    // Asks the program that holds the book to show its window, for up to two seconds while it may
    // still be starting: true when one took the request.
    bool AskRunningProgramToShow();

  private:
    // The note book a program has open is its device root and its settings file: another root
    // is another book, which may run beside this one.
    static std::string InstanceKey();

    int m_nExitCode = 0;
};
