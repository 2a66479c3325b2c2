// How the page surface and the note book reach the user: a message box and the busy cursor,
// provided by whoever owns them (the note window; a test's recorder). They never show a window
// themselves, so they build and run without the window library.
#pragma once

#include <string>

#include "platform/base/MessageBoxCodes.h"

class CUserPrompt {
  public:
    virtual ~CUserPrompt() = default;

    // Shows text and returns the button pressed (IDOK, IDYES, IDNO). An empty caption means the
    // default one.
    virtual int MessageBox(const std::u16string& text, const std::u16string& caption = {},
                           unsigned type = MB_OK) = 0;
    // The busy cursor, from BeginWaitCursor to the matching EndWaitCursor; nests.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // The busy cursor for the life of a scope.
    class WaitCursor {
      public:
        explicit WaitCursor(CUserPrompt& prompt) : m_prompt(prompt) { prompt.BeginWaitCursor(); }
        ~WaitCursor() { m_prompt.EndWaitCursor(); }
        WaitCursor(const WaitCursor&) = delete;
        WaitCursor& operator=(const WaitCursor&) = delete;

      private:
        CUserPrompt& m_prompt;
    };
};
