// A prompt for the page surface and the note book outside any window: it keeps every box as it
// would be shown (the default caption filled in) and answers it by a rule, Yes to questions and
// OK to the rest unless a test says otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas/CUserPrompt.h"

struct PromptRequest {
    std::u16string text;
    std::u16string caption;
    unsigned type = MB_OK;
};

class RecordingPrompt : public CUserPrompt {
  public:
    int MessageBox(const std::u16string& text, const std::u16string& caption,
                   unsigned type) override {
        boxes.push_back({text, caption.empty() ? kDefaultCaption : caption, type});
        if (answer) return answer(boxes.back());
        return (type & 0x0Fu) == MB_YESNO ? IDYES : IDOK;
    }
    void BeginWaitCursor() override { ++waiting; }
    void EndWaitCursor() override { --waiting; }

    std::vector<PromptRequest> boxes;
    std::function<int(const PromptRequest&)> answer;
    int waiting = 0;  // busy cursors on now
};
