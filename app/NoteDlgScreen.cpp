// What the note window shows and when: the page with its number, the paint, the page number in
// its corner for two seconds, the timer that takes it away, and the direction keys.
#include <string>

#include "app/CNoteDlg.h"
#include "platform/gdi/CSelectGuard.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CPaintDC.h"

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
    CClientDC dc(this);
    GetCanvas()->Show(&dc);
    ShowPageNumber(&dc);
}

void CNoteDlg::OnPaint() {
    CPaintDC dc(this);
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
    if (PageNumberRects(m_nPgNoPos, m_nWidth, m_nHeight, &rects)) {
        CClientDC dc(this);
        GetCanvas()->CopyViewBox(&dc, rects.box.left, rects.box.top, rects.box.right,
                                 rects.box.bottom);
    }
    Default();
}

void CNoteDlg::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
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
            OnPrevPage();
            break;
        case VK_RIGHT:
            OnNextPage();
            break;
        default:
            break;
    }
    Default();
}

void CNoteDlg::OnKeyUp(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    Default();
}

void CNoteDlg::OnClose() {
    Default();
}
