// Stylus input: the tool in force is the selector's, read again at every stylus event; a stroke of
// a tablet pen's eraser end erases, whatever the selector shows. While the overview is shown the
// stylus is its own, and no stroke lands on the page.
#include "app/CNoteDlg.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CComboBox.h"
#include "settings/CAppSettings.h"

Tool CNoteDlg::TakeToolFromSelector(UINT nFlags) {
    m_nTool = Tool(m_pToolCombo->GetCurSel() + 1);
    return (nFlags & MK_ERASER) ? Tool::Eraser : m_nTool;
}

void CNoteDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_pOverview) {
        OverviewStylus(WM_LBUTTONDOWN, nFlags, point);
        Default();
        return;
    }
    // The pen is not up any more: the autosave waits for it to lift again.
    KillTimer(kAutosaveTimer);
    BeginInkChange();
    m_ptLast = point;
    m_bPenDown = true;
    const Tool tool = TakeToolFromSelector(nFlags);
    if (tool == Tool::Eraser) {
        CClientDC dc(this);
        m_pPens->EraseSquare(GetCanvas(), point.x, point.y, true, &dc);
    } else if (tool != Tool::Hand) {
        CClientDC dc(this);
        m_pPens->DrawDot(GetCanvas(), point.x, point.y, &dc);
    }
    Default();
}

void CNoteDlg::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_pOverview) {
        OverviewStylus(WM_MOUSEMOVE, nFlags, point);
        Default();
        return;
    }
    if (m_bPenDown && (nFlags & MK_LBUTTON)) {
        const Tool tool = TakeToolFromSelector(nFlags);
        {
            CClientDC dc(this);
            if (tool == Tool::Hand)
                m_pPens->HandSegment(GetCanvas(), m_ptLast.x, m_ptLast.y, point.x, point.y, &dc);
            else if (tool == Tool::Eraser)
                m_pPens->EraserSegment(GetCanvas(), m_ptLast.x, m_ptLast.y, point.x, point.y, &dc);
            else
                m_pPens->PenSegment(GetCanvas(), m_ptLast.x, m_ptLast.y, point.x, point.y, &dc);
        }
        m_ptLast = point;
    }
    Default();
}

void CNoteDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_pOverview) {
        OverviewStylus(WM_LBUTTONUP, nFlags, point);
        Default();
        return;
    }
    m_bPenDown = false;
    const Tool tool = TakeToolFromSelector(nFlags);
    if (tool != Tool::Hand && tool != Tool::Eraser)
        m_pPens->DrawEndDot(GetCanvas(), point.x, point.y);
    {
        CClientDC dc(this);
        GetCanvas()->Show(&dc);
    }
    EndInkChange();
    ArmAutosave();
    Default();
}
