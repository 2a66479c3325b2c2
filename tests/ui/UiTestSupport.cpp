// The shared test fixture and the recording dialog.
#include "UiTestSupport.h"

#include <ostream>

#include "platform/ui/Keyboard.h"
#include "platform/ui/Resources.h"

// Sets up each window test and gives it ways to build, run and observe dialogs. The fixture makes
// the application once per suite, then gives every test zoom 1 and a handler that stores each
// message box request and answers it at once. A test builds templates with the helpers, runs a
// dialog through RunModal and drives it from the body passed in. RecordingDlg's event table leads
// messages to handlers that append to public vectors or counters, which the test compares
// afterwards.
void UiTest::SetUpTestSuite() {
    uitest::EnsureApplication();
}

void UiTest::SetUp() {
    uitest::SetZoom(1);
    SetMessageBoxAnswerer([this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        // Read when the box is raised, so a test may change m_answer between two boxes.
        return m_answer;
    });
}

void UiTest::TearDown() {
    // Pending events run while the handler is still in place, so a box they raise is still
    // recorded. The handler must then go, because it captures this and the fixture is destroyed
    // after its test.
    uitest::ProcessEvents();
    SetMessageBoxAnswerer({});
    uitest::SetZoom(0);
}

DlgItemTemplate Control(ControlKind kind, int id, std::u16string text, int x, int y, int cx, int cy,
                        DWORD style) {
    DlgItemTemplate item;
    item.kind = kind;
    item.id = id;
    item.text = std::move(text);
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    // The caller's style is only added: a control from here is always a visible child.
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}

DialogTemplate PlainTemplate(int cx, int cy, std::vector<DlgItemTemplate> items) {
    DialogTemplate dialog;
    dialog.caption = u"Plain";
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.items = std::move(items);
    return dialog;
}

DialogTemplate AppTemplate() {
    DialogTemplate dialog;
    dialog.caption = u"Skrivo 1.03";
    dialog.cx = 139;
    dialog.cy = 103;
    dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    dialog.exStyle = WS_EX_CAPTIONOKBTN | WS_EX_APPWINDOW;
    return dialog;
}

INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> body) {
    // Registered before DoModal, which returns only when the dialog has ended. The hook is keyed
    // by template number, not by the dialog object.
    uitest::WhenDialogRuns(dialog.GetTemplateId(), [body = std::move(body)](CDialog& running) {
        body(running);
        running.PostMessage(WM_CLOSE);
    });
    return dialog.DoModal();
}

// googletest finds this by its name and prints the event when a comparison fails. Only the message
// is in hex: a press at (3, 4) with flags 1 reads {0x201, flags 1, (3, 4)}.
void PrintTo(const StylusEvent& e, std::ostream* os) {
    *os << "{0x" << std::hex << e.message << std::dec << ", flags " << e.flags << ", (" << e.point.x
        << ", " << e.point.y << ")}";
}

const EventTable& RecordingDlg::GetThisEventTable() {
    using E = EventEntries<RecordingDlg>;
    static const EventTable table(
        &CDialog::GetThisEventTable,
        {
            E::Message<WM_LBUTTONDOWN>(&RecordingDlg::OnLButtonDown),
            E::Message<WM_MOUSEMOVE>(&RecordingDlg::OnMouseMove),
            E::Message<WM_LBUTTONUP>(&RecordingDlg::OnLButtonUp),
            E::Message<WM_KEYDOWN>(&RecordingDlg::OnKeyDown),
            E::Message<WM_KEYUP>(&RecordingDlg::OnKeyUp),
            E::Message<WM_MOUSEWHEEL>(&RecordingDlg::OnMouseWheel),
            E::Message<WM_PAINT>(&RecordingDlg::OnPaint),
            E::Message<WM_TIMER>(&RecordingDlg::OnTimer),
            E::Command(kCmdA, &RecordingDlg::OnCmdA),
            E::Command(kCmdB, &RecordingDlg::OnCmdB),
            E::Command(kCmdC, &RecordingDlg::OnCmdC),
            E::Control(CBN_SELCHANGE, kComboId, &RecordingDlg::OnComboChange),
        });
    return table;
}

BOOL RecordingDlg::OnInitDialog() {
    // The base goes first, so m_onInit works on a dialog that CDialog has already initialised.
    CDialog::OnInitDialog();
    if (m_onInit) m_onInit(*this);
    return TRUE;
}

BOOL RecordingDlg::DestroyWindow() {
    ++m_nDestroyed;
    return CDialog::DestroyWindow();
}

void RecordingDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    // Recorded before the base handler runs, so the entry is there whatever that handler does.
    m_stylus.push_back({WM_LBUTTONDOWN, nFlags, point});
    CDialog::OnLButtonDown(nFlags, point);
}

void RecordingDlg::OnMouseMove(UINT nFlags, CPoint point) {
    m_stylus.push_back({WM_MOUSEMOVE, nFlags, point});
    CDialog::OnMouseMove(nFlags, point);
}

void RecordingDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    m_stylus.push_back({WM_LBUTTONUP, nFlags, point});
    CDialog::OnLButtonUp(nFlags, point);
}

void RecordingDlg::RecordModifiers() {
    // GetKeyState returns a negative short while a key is down; with both held the entry is
    // MK_CONTROL | MK_SHIFT, 8 | 4 = 12. One entry per key message keeps the indices equal to
    // those of m_keys.
    m_keyModifiers.push_back((GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0u) |
                             (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0u));
}

void RecordingDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Unlike the stylus handlers, the key handlers do not pass the message on to CDialog.
    m_keys.push_back({WM_KEYDOWN, nChar, nRepCnt, nFlags});
    RecordModifiers();
}

void RecordingDlg::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_keys.push_back({WM_KEYUP, nChar, nRepCnt, nFlags});
    RecordModifiers();
}

void RecordingDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
    m_wheel.emplace_back(nFlags, zDelta);
}

void RecordingDlg::OnPaint() {
    // Constructed even when no test paints: in the Windows model this is what validates the update
    // region, without which WM_PAINT keeps coming.
    CPaintDC dc(this);
    ++m_nPaints;
    if (m_onPaint) m_onPaint(dc);
}

void RecordingDlg::OnTimer(UINT_PTR nIDEvent) {
    m_timers.push_back(nIDEvent);
    if (m_onTimer) m_onTimer(*this, nIDEvent);
}

void RecordingDlg::Command(UINT id) {
    // Stored before the callback, which therefore finds its own command last in m_commands. A
    // combo change is stored as CBN_SELCHANGE, not as the control's number.
    m_commands.push_back(id);
    if (m_onCommand) m_onCommand(*this, id);
}

// The host's font configuration library keeps a few hundred bytes to the end of the process once
// the font engine has looked a face up: its cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
