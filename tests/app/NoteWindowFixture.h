// A note window run in its real modal loop, on a temporary device root and registry file, with
// every message box answered and recorded.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CNoteDlg.h"
#include "platform/gdi/Surface.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TempDevice.h"

class NoteWindowTest : public TempDeviceTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a note window; body runs inside its modal loop once it is up, and the window is then
    // ended with Exit unless body ended it. Returns DoModal's result.
    INT_PTR RunNoteWindow(const std::function<void(CNoteDlg&)>& body);

    // Registry values under the program's key.
    void StoreInt(const std::u16string& name, int value);
    bool ReadStoredInt(const std::u16string& name, int* value, unsigned* type = nullptr);
    // As a first start would not: the start counter past 1, so no About box opens.
    void MarkNotFirstStart() { StoreInt(u"run", 1); }

    // Forgets every page and setting, as on a new device.
    void FreshStart();

    // Answers for the next boxes, in order; a box with no answer left gets IDYES/IDOK.
    void AnswerNext(int button) { m_answers.push_back(button); }

    std::filesystem::path HostSaveFolder() const;
    std::vector<MessageBoxRequest> m_boxes;
    std::deque<int> m_answers;
};

// Pixels of a surface that differ from a colour, as (x, y) pairs, for readable failures.
std::vector<std::pair<int, int>> PixelsNotEqual(const Surface& s, Pixel p);

// The paper with the ink layer over it, key colour left out: what a full composition shows.
Surface Composed(CNoteDlg& dlg);
