// Stylus input: the tool in force is the selector's, read again at every stylus event; a stroke of
// a tablet pen's eraser end erases, whatever the selector shows.
#include "app/CNoteDlg.h"
#include "platform/ui/CComboBox.h"
#include "settings/CAppSettings.h"

namespace {
constexpr int kHand = 1;
constexpr int kEraser = 3;
}  // namespace

int CNoteDlg::TakeToolFromSelector(UINT nFlags) {
    m_nTool = m_pToolCombo->GetCurSel() + 1;
    return (nFlags & MK_ERASER) ? kEraser : m_nTool;
}

void CNoteDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    m_ptLast = point;
    m_bPenDown = true;
    const int tool = TakeToolFromSelector(nFlags);
    if (tool == kEraser) {
        CDC* pDC = GetDC();
        m_pPens->EraseSquare(m_pCanvas, point.x, point.y, true, pDC);
        ReleaseDC(pDC);
    } else if (tool != kHand) {
        CDC* pDC = GetDC();
        m_pPens->DrawDot(m_pCanvas, point.x, point.y, pDC);
        ReleaseDC(pDC);
    }
    Default();
}

void CNoteDlg::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bPenDown && (nFlags & MK_LBUTTON)) {
        const int tool = TakeToolFromSelector(nFlags);
        CDC* pDC = GetDC();
        if (tool == kHand)
            m_pPens->HandSegment(m_pCanvas, m_ptLast.x, m_ptLast.y, point.x, point.y, pDC);
        else if (tool == kEraser)
            m_pPens->EraserSegment(m_pCanvas, m_ptLast.x, m_ptLast.y, point.x, point.y, pDC);
        else
            m_pPens->PenSegment(m_pCanvas, m_ptLast.x, m_ptLast.y, point.x, point.y, pDC);
        ReleaseDC(pDC);
        m_ptLast = point;
    }
    Default();
}

void CNoteDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    m_bPenDown = false;
    const int tool = TakeToolFromSelector(nFlags);
    if (tool != kHand && tool != kEraser) m_pPens->DrawEndDot(m_pCanvas, point.x, point.y);
    CDC* pDC = GetDC();
    m_pCanvas->Show(pDC);
    ReleaseDC(pDC);
    Default();
}
