// Dispatch, default handling, and the window operations, forwarded to the host side.
#include "platform/ui/CWnd.h"

#include <QWidget>

#include "platform/ui/qt/Guarded.h"
#include "platform/ui/qt/TopWindow.h"

namespace {

// The top-level window w is, or null when it is a control or nothing.
ui_detail::TopWindow* topLevel(ui_detail::Window* w) {
    // Tested first because top() needs a window. A control's top() is its dialog, so comparing
    // addresses tells a top-level window from a control. Callers use the null result to refuse
    // controls.
    if (w == nullptr) return nullptr;
    ui_detail::TopWindow& top = w->top();
    return static_cast<ui_detail::Window*>(&top) == w ? &top : nullptr;
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Detaches while the window still exists; releasing an owned window first would leave m_hWnd
    // pointing at freed memory during the detach call.
    Attach(nullptr);
    m_pOwnWindow.reset();
}

const EventTable& CWnd::GetThisEventTable() {
    // With no base table, this one ends the chain that Dispatch walks.
    static const EventTable table(nullptr, {});
    return table;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Stays 0 when the handler fails, so a caller cannot tell a failure from a handler that
    // answered 0.
    LRESULT result = 0;
    // A failure ends the command it happened in, and only that.
    ui_detail::CallGuarded([&] {
        // Messages can nest, as when a handler sends another one. The stack keeps the innermost
        // message last for Default, and the outer one is current again after the pop.
        m_dispatching.push_back({message, wParam, lParam});
        // Made only once the push has succeeded: it undoes the push.
        struct Dispatching {
            std::vector<CurrentMessage>& stack;
            // A destructor does the pop so that it also happens when a handler throws.
            ~Dispatching() { stack.pop_back(); }
        } dispatching{m_dispatching};
        result = Dispatch(message, wParam, lParam);
    });
    return result;
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // Starts at the most derived class and follows the base links, so a derived entry hides a base
    // entry for the same message. The first match ends the search, and DefWindowProc runs only
    // when no table has one.
    for (const EventTable* table = &GetEventTable(); table != nullptr; table = table->Base())
        if (const EventEntry* entry = table->Find(message, wParam, lParam))
            return entry->Invoke(*this, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a top-level window queues messages; for a control or an unbound handle the message is
    // dropped.
    if (ui_detail::TopWindow* top = topLevel(m_hWnd)) top->postMessage(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

LRESULT CWnd::Default() {
    // A handler called directly, outside SendMessage, has no current message to pass on.
    if (m_dispatching.empty()) return 0;
    // Copied, not referenced: default handling may send further messages, and the push can move
    // the vector's elements.
    const CurrentMessage current = m_dispatching.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

// This and the base handlers below pass the message on through Default. Their own arguments are
// unused, because Default repeats the message as it was sent, so values changed by an override
// have no effect there.
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*) {
    Default();
}
void CWnd::OnDestroy() {
    Default();
}

CDC* CWnd::GetDC() {
    ui_detail::TopWindow* top = topLevel(m_hWnd);
    // Null for a control, as only top-level windows give out a context here. Return it through
    // ReleaseDC.
    return top ? top->newDC() : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC) {
    ui_detail::TopWindow* top = topLevel(m_hWnd);
    return top && top->releaseDC(pDC) ? 1 : 0;
}

void CWnd::Invalidate(BOOL) {
    // A null rectangle stands for the whole window.
    InvalidateRect(nullptr);
}

void CWnd::InvalidateRect(const CRect* lpRect, BOOL) {
    if (m_hWnd) m_hWnd->invalidate(lpRect);
}

void CWnd::UpdateWindow() {
    if (m_hWnd) m_hWnd->repaintNow();
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, std::nullptr_t) {
    ui_detail::TopWindow* top = topLevel(m_hWnd);
    return top ? top->setTimer(nIDEvent, nElapse) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    ui_detail::TopWindow* top = topLevel(m_hWnd);
    return top && top->killTimer(nIDEvent) ? TRUE : FALSE;
}

void CWnd::GetClientRect(CRect* lpRect) const {
    // Without a window the caller gets an empty rectangle, not its old contents.
    if (lpRect) *lpRect = m_hWnd ? m_hWnd->clientRect() : CRect{};
}

void CWnd::GetWindowRect(CRect* lpRect) const {
    if (lpRect) *lpRect = m_hWnd ? m_hWnd->windowRect() : CRect{};
}

void CWnd::CenterWindow() {
    if (ui_detail::TopWindow* top = topLevel(m_hWnd)) top->centre();
}

void CWnd::MoveWindow(const CRect& rect, BOOL) {
    if (m_hWnd) m_hWnd->move(rect);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd) return FALSE;
    const QWidget* widget = m_hWnd->widget();
    // Read before show() changes it, because the result tells whether the window was visible
    // earlier, not whether the call worked.
    const BOOL wasVisible = widget && widget->isVisible() ? TRUE : FALSE;
    m_hWnd->show(nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    ui_detail::TopWindow* top = topLevel(m_hWnd);
    if (top == nullptr) return FALSE;
    // Removal comes before addition, so a bit named in both ends up set. For example, style 6 with
    // 2 removed and 8 added becomes 4, then 12.
    top->setStyle((top->dialogTemplate().style & ~dwRemove) | dwAdd);
    return TRUE;
}

void CWnd::SetWindowText(const std::u16string& text) {
    if (m_hWnd) m_hWnd->setText(text);
}

std::u16string CWnd::GetWindowText() const {
    return m_hWnd ? m_hWnd->text() : std::u16string();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    ui_detail::TopWindow* top = topLevel(m_hWnd);
    return top ? top->setIcon(hIcon, bBigIcon != FALSE) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return m_hWnd ? m_hWnd->id() : 0;
}

CWnd* CWnd::GetParent() const {
    return m_hWnd ? m_hWnd->parentWnd() : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    const ui_detail::TopWindow* top = topLevel(m_hWnd);
    return top ? top->defaultHandle(nID) : nullptr;
}

int CWnd::MessageBox(const std::u16string& text, const std::u16string& caption, UINT type) {
    // The leading :: selects the free function; without it this member would call itself without
    // end.
    return ::MessageBox(text, caption, type);
}

BOOL CWnd::DestroyWindow() {
    // Only the object that owns the window can destroy it; a handle bound to a dialog's control
    // gets FALSE.
    if (!m_pOwnWindow) return FALSE;
    // Sent while the handle is still attached, so a WM_DESTROY handler can use the window and its
    // controls.
    SendMessage(WM_DESTROY);
    // Taken out of the member before it is freed, so a DestroyWindow call reached during the
    // release finds nothing to destroy and returns FALSE.
    std::unique_ptr<ui_detail::Window> window = std::move(m_pOwnWindow);
    Attach(nullptr);
    window.reset();
    return TRUE;
}

// A plain CWnd may stand for any window; the control handles override this to accept their own
// kind.
bool CWnd::CanStandFor(const ui_detail::Window&) const {
    return true;
}

void CWnd::Attach(ui_detail::Window* window) {
    // Attaching the same window again changes nothing, which avoids a needless detach and attach.
    if (m_hWnd == window) return;
    // The old window is told first, then the new one, so both sides agree on which handle belongs
    // to which window. A null window just detaches.
    if (m_hWnd) m_hWnd->detach(this);
    m_hWnd = window;
    if (m_hWnd) m_hWnd->attach(this);
}

// Expects a handle that has no window yet, which CDialog::MakeWindow checks. Ownership is stored
// first, then the handle is attached to the same window.
void CWnd::Own(std::unique_ptr<ui_detail::Window> window) {
    m_pOwnWindow = std::move(window);
    Attach(m_pOwnWindow.get());
}
