// The note window's prompt: the note book and its canvas reach the user through the window
// layer's message boxes and busy cursor, which tests answer as they answer every box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas/CUserPrompt.h"
#include "platform/ui/MessageBox.h"

class CNotePrompt : public CUserPrompt {
  public:
    int MessageBox(const std::u16string& text, const std::u16string& caption,
                   unsigned type) override {
        return ::MessageBox(text, caption, type);
    }
    void BeginWaitCursor() override { m_waits.push_back(std::make_unique<CWaitCursor>()); }
    void EndWaitCursor() override {
        if (!m_waits.empty()) m_waits.pop_back();
    }

  private:
    std::vector<std::unique_ptr<CWaitCursor>> m_waits;
};
