// Message boxes and the wait cursor. Every box goes through here, so a test can answer it.
#pragma once

#include <functional>
#include <string>

#include "platform/base/MessageBoxCodes.h"

// Shows a modal box and returns the button pressed (IDOK, IDYES, IDNO). An empty caption means
// the default one.
int MessageBox(const std::u16string& text, const std::u16string& caption = {},
               unsigned type = MB_OK);
int AfxMessageBox(const std::u16string& text, unsigned type = MB_OK);

// Shows the busy cursor for its lifetime; nests.
class CWaitCursor {
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Test hook: while set, boxes are not shown; the answerer gets each one and returns the button.
struct MessageBoxRequest {
    std::u16string text;
    std::u16string caption;  // the caption as shown, default filled in
    unsigned type = MB_OK;
};
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);  // an empty function shows boxes again
// Test hook: runs action once, inside the loop of the next box shown for real (no answerer set),
// as soon as that loop runs.
void WhenMessageBoxShows(std::function<void()> action);
