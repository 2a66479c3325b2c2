// Undo and redo of the current page's ink. The steps are the history's; the window says when a
// change begins and ends, tells the history where pages go, and shows what a step put back.
#include "app/CNoteDlg.h"
#include "platform/ui/CClientDC.h"

void CNoteDlg::BeginInkChange() {
    EndInkChange();
    if (GetCanvas() == nullptr) return;
    m_history.BeginChange(*GetCanvas());
    m_nChangePage = m_pBook->GetCurrent();
}

void CNoteDlg::EndInkChange() {
    if (m_nChangePage < 0) return;
    const int page = std::exchange(m_nChangePage, -1);
    // The book shows the page the change began on, unless it failed half-way through a command.
    if (GetCanvas() != nullptr && m_pBook->GetCurrent() == page)
        m_history.EndChange(page, *GetCanvas());
}

// Only the rectangle the step changed is composed and shown again.
void CNoteDlg::OnUndo() {
    EndInkChange();
    const CRect r = m_history.Undo(m_pBook->GetCurrent(), *GetCanvas());
    if (r.IsRectEmpty()) return;
    {
        CClientDC dc(this);
        GetCanvas()->ShowRect(&dc, r.left, r.top, r.Width(), r.Height());
    }
    ArmAutosave();
}

void CNoteDlg::OnRedo() {
    EndInkChange();
    const CRect r = m_history.Redo(m_pBook->GetCurrent(), *GetCanvas());
    if (r.IsRectEmpty()) return;
    {
        CClientDC dc(this);
        GetCanvas()->ShowRect(&dc, r.left, r.top, r.Width(), r.Height());
    }
    ArmAutosave();
}
