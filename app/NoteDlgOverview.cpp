// The page overview in the note window: opened and closed by Ctrl+G, closed by Escape, moved by
// the arrows, Home, End, Page Up and Down, the wheel and the hand, and left for a page by Return
// or a tap. While it is shown no stroke reaches the page, and a page command, which shows a page,
// closes it.
#include "app/CNoteDlg.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/Keyboard.h"

void CNoteDlg::ShowOverview() {
    // A stroke the keyboard cut short ends here, as one undo step; none goes on after the
    // overview.
    EndInkChange();
    m_bPenDown = false;
    m_pOverview = std::make_unique<COverview>(*m_pBook, *m_pPaper, m_nWidth, m_nHeight);
    DrawOverview();
}

void CNoteDlg::CloseOverview() {
    m_pOverview.reset();
    CClientDC dc(this);
    GetCanvas()->Show(&dc);
}

void CNoteDlg::OpenFromOverview(int page) {
    m_pOverview.reset();
    if (page != m_pBook->GetCurrent()) m_pBook->GoToPage(page);
    ShowPage();
}

void CNoteDlg::DrawOverview() {
    CClientDC dc(this);
    m_pOverview->Draw(&dc);
}

bool CNoteDlg::OverviewKeyDown(UINT nChar) {
    if (GetKeyState(VK_CONTROL) < 0) {
        switch (nChar) {
            case 'G':
                CloseOverview();
                return true;
            case 'Z':
            case 'Y':
                // The page's ink does not change under the overview, not even by undo.
                return true;
            default:
                return false;
        }
    }
    COverview& overview = *m_pOverview;
    bool changed = false;
    switch (nChar) {
        case VK_ESCAPE:
            CloseOverview();
            return true;
        case VK_RETURN:
            OpenFromOverview(overview.GetMark());
            return true;
        case VK_LEFT:
            changed = overview.MoveMark(-1, 0);
            break;
        case VK_RIGHT:
            changed = overview.MoveMark(1, 0);
            break;
        case VK_UP:
            changed = overview.MoveMark(0, -1);
            break;
        case VK_DOWN:
            changed = overview.MoveMark(0, 1);
            break;
        case VK_HOME:
            changed = overview.SetMark(0);
            break;
        case VK_END:
            changed = overview.SetMark(overview.GetCount() - 1);
            break;
        case VK_PRIOR:
            changed = overview.ScrollScreens(-1);
            break;
        case VK_NEXT:
            changed = overview.ScrollScreens(1);
            break;
        default:
            return false;
    }
    if (changed) DrawOverview();
    return true;
}

void CNoteDlg::OverviewStylus(UINT message, UINT nFlags, CPoint point) {
    COverview& overview = *m_pOverview;
    switch (message) {
        case WM_LBUTTONDOWN:
            TakeToolFromSelector(nFlags);
            overview.BeginDrag(point);
            break;
        case WM_MOUSEMOVE:
            if ((nFlags & MK_LBUTTON) && TakeToolFromSelector(nFlags) == Tool::Hand &&
                overview.DragTo(point))
                DrawOverview();
            break;
        case WM_LBUTTONUP:
            TakeToolFromSelector(nFlags);
            if (const int page = overview.EndDrag(point); page >= 0) OpenFromOverview(page);
            break;
        default:
            break;
    }
}

// Towards the user the rows below, as the wheel turns pages forward on the page itself.
void CNoteDlg::OverviewWheel(int notches) {
    if (m_pOverview->Scroll(-notches)) DrawOverview();
}
