// Dialogs: the window from the template, initialisation, the nested modal loop, and tear-down.
#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/Guarded.h"
#include "platform/ui/qt/ModalRuns.h"
#include "platform/ui/qt/SessionEnd.h"
#include "platform/ui/qt/TopWindow.h"

// Defined here and only declared in the header, which keeps the Qt event loop type out of
// CDialog.h.
struct CDialog::Loop {
    QEventLoop events;
};

namespace {

ui_detail::TopWindow* topOf(const CWnd& wnd) {
    return wnd.m_hWnd ? &wnd.m_hWnd->top() : nullptr;
}

// The windows a closing modal dialog covered show themselves again.
void repaintUncovered() {
    // Hidden windows are skipped, as they have nothing on the screen to restore.
    for (ui_detail::TopWindow* each : ui_detail::TopWindow::all())
        if (each->widget()->isVisible()) each->invalidate();
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

const EventTable& CDialog::GetThisEventTable() {
    static const EventTable table(&CWnd::GetThisEventTable, {});
    return table;
}

bool CDialog::MakeWindow() {
    // A dialog that still has a window cannot make a second one, and a widget needs a
    // QApplication; a plain QCoreApplication is not enough.
    if (m_hWnd != nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const DialogTemplate* dialog = FindDialogTemplate(m_nIDTemplate);
    if (dialog == nullptr) return false;
    Own(std::make_unique<ui_detail::TopWindow>(*this, *dialog, m_pParentWnd));
    // Clears what the last run left, so the same object can be run again after its window is
    // destroyed.
    m_bEnded = false;
    m_nResult = 0;
    return true;
}

INT_PTR CDialog::DoModal() {
    // Nothing new opens while the session ends: the dialog answers as its Cancel would.
    if (ui_detail::sessionEnding()) return IDCANCEL;
    if (!MakeWindow()) return -1;
    // Paired with endRun below. The initialisation in between is guarded, so a failure there still
    // leads on to the tear-down.
    ui_detail::beginRun(*this);
    m_bRunningModal = true;
    // Initialisation and tear-down are event boundaries too: a failure there ends only that step.
    ui_detail::CallGuarded([this] { OnInitDialog(); });
    // OnInitDialog may already have called EndDialog or destroyed the window. The dialog is then
    // never shown, and the result set so far is returned after the tear-down.
    if (!m_bEnded && m_hWnd != nullptr) {
        ui_detail::TopWindow& top = *topOf(*this);
        top.setModal(true);
        top.show(true);
        SendMessage(WM_SHOWWINDOW, TRUE, 0);
        Invalidate();
        // Posted after the first paint, so a test's action finds the dialog drawn.
        if (ui_detail::RunAction action = ui_detail::takeRunAction(m_nIDTemplate))
            top.post([this, action = std::move(action)] { action(*this); });
        Loop loop;
        // EndDialog reaches the running loop through this pointer. It is cleared right after the
        // loop returns, before the local object it points to goes out of scope.
        m_pLoop = &loop;
        // Tested again because a WM_SHOWWINDOW handler can end the dialog before the loop starts.
        // EndDialog then has no loop to stop, and exec would wait for an exit that has already
        // been asked for.
        if (!m_bEnded) loop.events.exec();
        m_pLoop = nullptr;
    }
    m_bRunningModal = false;
    ui_detail::endRun(*this);
    // The virtual call lets an override clean up while the window still exists; a failure inside
    // it does not stop the steps after it.
    ui_detail::CallGuarded([this] { DestroyWindow(); });
    // An override that did not reach the base still gets the window taken down.
    if (m_hWnd != nullptr) CDialog::DestroyWindow();
    repaintUncovered();
    return m_nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    // The arguments replace the template and parent given to the constructor.
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    if (!MakeWindow()) return FALSE;
    ui_detail::CallGuarded([this] { OnInitDialog(); });
    // Looked up only after OnInitDialog, which may have destroyed the window; Create still returns
    // TRUE in that case.
    if (ui_detail::TopWindow* top = topOf(*this)) {
        top->show(true);
        SendMessage(WM_SHOWWINDOW, TRUE, 0);
        Invalidate();
    }
    return TRUE;
}

// Acts in one of three ways. With the loop running, it stops it. In a modal run whose loop has not
// started, the two members are enough, as DoModal tests m_bEnded. A modeless dialog is only hidden
// and keeps its window until DestroyWindow.
void CDialog::EndDialog(int nResult) {
    m_nResult = nResult;
    m_bEnded = true;
    if (m_pLoop != nullptr) {
        m_hWnd->top().endRun();
        m_pLoop->events.exit(0);
    } else if (!m_bRunningModal) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // If the data exchange throws, EndDialog is not reached and the dialog stays open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    // The exchange object lives only for this call, so DoDataExchange must not keep its address.
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::DestroyWindow() {
    return CWnd::DestroyWindow();
}

// Dispatch comes here when no event table entry takes the message, and so does a handler that
// calls Default.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // Sent as a command rather than calling OnCancel directly, so an event table entry for
            // IDCANCEL sees a close as it sees the button.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        case WM_COMMAND:
            // The high word holds the notification and the low word the id. MAKEWPARAM(IDCANCEL,
            // BN_CLICKED) thus passes this test and reaches OnCancel, while another notification
            // from the same id goes on to CWnd.
            if (HIWORD(wParam) != BN_CLICKED) break;
            if (LOWORD(wParam) == IDOK) {
                OnOK();
                return 0;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                OnCancel();
                return 0;
            }
            break;
        default:
            break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
