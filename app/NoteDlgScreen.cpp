// What the note window shows and when: the page with its number, the paint, the page number in
// its corner for two seconds, the timer that takes it away, the keys and the mouse wheel.
#include <string>

#include "app/CNoteDlg.h"
#include "platform/gdi/CSelectGuard.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/DesktopZoom.h"
#include "platform/ui/Keyboard.h"
#include "res/resource.h"

namespace {

constexpr UINT_PTR kPageNumberTimer = 1;
constexpr UINT kPageNumberMillis = 2000;

struct PageNumberBox {
    CRect box;
    CRect text;
};

// The 30 x 30 box in the corner and the text rectangle 5 pixels inside it.
bool PageNumberRects(Corner corner, int width, int height, PageNumberBox* out) {
    int left, top;
    switch (corner) {
        case Corner::TopLeft:
            left = 0, top = 0;
            break;
        case Corner::TopRight:
            left = width - 30, top = 0;
            break;
        case Corner::BottomLeft:
            left = 0, top = height - 30;
            break;
        case Corner::BottomRight:
            left = width - 30, top = height - 30;
            break;
        default:
            return false;
    }
    out->box = {left, top, left + 30, top + 30};
    out->text = {left + 5, top + 5, left + 25, top + 25};
    return true;
}

LOGFONT PageNumberFont() {
    LOGFONT lf;
    lf.lfHeight = 18;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = FF_SWISS;
    lf.lfFaceName = u"Arial";
    return lf;
}

}  // namespace

void CNoteDlg::ShowPage() {
    // Every page command ends here: the page it shows takes the overview's place.
    m_pOverview.reset();
    CClientDC dc(this);
    GetCanvas()->Show(&dc);
    ShowPageNumber(&dc);
}

void CNoteDlg::OnPaint() {
    CPaintDC dc(this);
    if (m_pOverview)
        m_pOverview->Draw(&dc);
    else
        GetCanvas()->Show(&dc);
}

void CNoteDlg::ShowPageNumber(CDC* pDC) {
    CFont font(PageNumberFont());
    const CSelectGuard selectFont(*pDC, &font);
    PageNumberBox rects;
    if (PageNumberRects(m_nPgNoPos, m_nWidth, m_nHeight, &rects)) {
        pDC->Rectangle(rects.box.left, rects.box.top, rects.box.right, rects.box.bottom);
        const std::string number = std::to_string(m_pBook->GetCurrent() + 1);
        const std::u16string text(number.begin(), number.end());
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawText(text, rects.text, DT_CENTER | DT_TOP | DT_NOCLIP);
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(oldMode);
    }
    m_nTimer = SetTimer(kPageNumberTimer, kPageNumberMillis, nullptr);
}

void CNoteDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kAutosaveTimer) {
        StartAutosave();
        Default();
        return;
    }
    KillTimer(m_nTimer);
    PageNumberBox rects;
    // Over the overview the page's box would be a hole in it; the number went with the page.
    if (!m_pOverview && PageNumberRects(m_nPgNoPos, m_nWidth, m_nHeight, &rects)) {
        CClientDC dc(this);
        GetCanvas()->CopyViewBox(&dc, rects.box.left, rects.box.top, rects.box.right,
                                 rects.box.bottom);
    }
    Default();
}

// The direction pad is the handheld's; the rest are the keys a desktop user reaches for, each
// the same as a button or a command of the window.
void CNoteDlg::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    if (m_pOverview && OverviewKeyDown(nChar)) {
        Default();
        return;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        switch (nChar) {
            case 'G':
                ShowOverview();
                break;
            case 'N':
                OnNewNote();
                break;
            case 'Z':
                if (GetKeyState(VK_SHIFT) < 0)
                    OnRedo();
                else
                    OnUndo();
                break;
            case 'Y':
                OnRedo();
                break;
            case VK_OEM_PLUS:  // Ctrl+= and Ctrl++
                StepDesktopZoom(DesktopZoomStep::Larger);
                break;
            case VK_OEM_MINUS:
                StepDesktopZoom(DesktopZoomStep::Smaller);
                break;
            case '0':
                StepDesktopZoom(DesktopZoomStep::Default);
                break;
            case 'Q':
            case 'W':
                // As the task bar's "ok".
                PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
                break;
            default:
                break;
        }
        Default();
        return;
    }
    switch (nChar) {
        case VK_UP:
            if (m_nTool > Tool::Hand) {
                m_nTool = Tool(int(m_nTool) - 1);
                m_pToolCombo->SetCurSel(int(m_nTool) - 1);
            }
            break;
        case VK_DOWN:
            if (m_nTool < Tool::Eraser) {
                m_nTool = Tool(int(m_nTool) + 1);
                m_pToolCombo->SetCurSel(int(m_nTool) - 1);
            }
            break;
        case VK_LEFT:
        case VK_PRIOR:
            OnPrevPage();
            break;
        case VK_RIGHT:
        case VK_NEXT:
            OnNextPage();
            break;
        case VK_HOME:
            OnFirstPage();
            break;
        case VK_END:
            OnLastPage();
            break;
        default:
            break;
    }
    Default();
}

// One page per notch: towards the user the next, away the previous.
void CNoteDlg::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
    if (m_pOverview) {
        OverviewWheel(zDelta / WHEEL_DELTA);
        Default();
        return;
    }
    for (int notches = zDelta / WHEEL_DELTA; notches != 0; notches += notches < 0 ? 1 : -1) {
        if (notches < 0)
            OnNextPage();
        else
            OnPrevPage();
    }
    Default();
}

void CNoteDlg::OnKeyUp(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    Default();
}

void CNoteDlg::OnClose() {
    Default();
}
