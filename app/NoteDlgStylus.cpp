// Stylus input: the tool in force is the selector's, read again at every stylus event.
#include "app/CNoteDlg.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CComboBox.h"
#include "settings/CAppSettings.h"

void CNoteDlg::TakeToolFromSelector() {
    m_nTool = Tool(m_pToolCombo->GetCurSel() + 1);
}

void CNoteDlg::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    m_ptLast = point;
    m_bPenDown = true;
    TakeToolFromSelector();
    if (m_nTool == Tool::Eraser) {
        CClientDC dc(this);
        m_pPens->EraseSquare(GetCanvas(), point.x, point.y, true, &dc);
    } else if (m_nTool != Tool::Hand) {
        CClientDC dc(this);
        m_pPens->DrawDot(GetCanvas(), point.x, point.y, &dc);
    }
    Default();
}

void CNoteDlg::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bPenDown && (nFlags & MK_LBUTTON)) {
        TakeToolFromSelector();
        {
            CClientDC dc(this);
            if (m_nTool == Tool::Hand)
                m_pPens->HandSegment(GetCanvas(), m_ptLast.x, m_ptLast.y, point.x, point.y, &dc);
            else if (m_nTool == Tool::Eraser)
                m_pPens->EraserSegment(GetCanvas(), m_ptLast.x, m_ptLast.y, point.x, point.y, &dc);
            else
                m_pPens->PenSegment(GetCanvas(), m_ptLast.x, m_ptLast.y, point.x, point.y, &dc);
        }
        m_ptLast = point;
    }
    Default();
}

void CNoteDlg::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
    m_bPenDown = false;
    TakeToolFromSelector();
    if (m_nTool != Tool::Hand && m_nTool != Tool::Eraser)
        m_pPens->DrawEndDot(GetCanvas(), point.x, point.y);
    {
        CClientDC dc(this);
        GetCanvas()->Show(&dc);
    }
    Default();
}
