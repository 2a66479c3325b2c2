// Shared pieces of the window layer's tests: the host application and an answered message box for
// every test, templates to build windows from, and a dialog that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"

// Template numbers the tests register; the program's own numbers are not used.
constexpr unsigned kPlainDialog = 9001;
constexpr unsigned kAppDialog = 9002;
constexpr unsigned kInnerDialog = 9003;

// Commands and controls the recording dialog's table knows.
constexpr UINT kCmdA = 40001;
constexpr UINT kCmdB = 40002;
constexpr UINT kCmdC = 40003;
constexpr int kComboId = 1012;

class UiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Every box a test causes is answered with m_answer and kept here.
    std::vector<MessageBoxRequest> m_boxes;
    int m_answer = IDOK;
};

DlgItemTemplate Control(ControlKind kind, int id, std::u16string text, int x, int y, int cx, int cy,
                        DWORD style = 0);
DialogTemplate PlainTemplate(int cx, int cy, std::vector<DlgItemTemplate> items = {});
// As the note window's: the whole device screen with "ok" in its task bar.
DialogTemplate AppTemplate();

// Runs dialog modally; body runs inside its loop once it is up. A close request is posted after
// body, so a test whose body fails to end the dialog ends with IDCANCEL instead of hanging.
INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> body);

struct StylusEvent {
    UINT message;
    UINT flags;
    CPoint point;
    friend bool operator==(const StylusEvent&, const StylusEvent&) = default;
};
void PrintTo(const StylusEvent& e, std::ostream* os);

struct KeyEvent {
    UINT message;
    UINT nChar;
    UINT nRepCnt;
    UINT nFlags;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class RecordingDlg : public CDialog {
  public:
    explicit RecordingDlg(UINT nIDTemplate, CWnd* pParent = nullptr)
        : CDialog(nIDTemplate, pParent) {}

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;

    std::vector<StylusEvent> m_stylus;
    std::vector<KeyEvent> m_keys;
    // GetKeyState's MK_CONTROL and MK_SHIFT while each key message of m_keys was handled.
    std::vector<UINT> m_keyModifiers;
    // Each WM_MOUSEWHEEL: its modifier flags and its delta.
    std::vector<std::pair<UINT, short>> m_wheel;
    std::vector<UINT> m_commands;
    std::vector<UINT_PTR> m_timers;
    int m_nPaints = 0;
    int m_nDestroyed = 0;
    std::function<void(RecordingDlg&)> m_onInit;
    std::function<void(CDC&)> m_onPaint;
    std::function<void(RecordingDlg&, UINT)> m_onCommand;
    std::function<void(RecordingDlg&, UINT_PTR)> m_onTimer;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnCmdA() { Command(kCmdA); }
    void OnCmdB() { Command(kCmdB); }
    void OnCmdC() { Command(kCmdC); }
    void OnComboChange() { Command(CBN_SELCHANGE); }

  private:
    void Command(UINT id);
    void RecordModifiers();
};
