// The Tools dialog's paint: the page shown and the current choices are drawn whole into the back
// buffer, which then goes to the window in one copy, so the window never shows half a page.
#include <string>

#include "canvas/CInkPens.h"
#include "dialogs/CToolsDlg.h"
#include "dialogs/ToolsLayout.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CSelectGuard.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CPaintDC.h"

using namespace tools_layout;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

void FillSolid(CDC* dc, const CRect& box, COLORREF color) {
    CBrush brush(color);
    const CSelectGuard<CBrush> select(*dc, &brush);
    dc->PatBlt(box.left, box.top, box.Width(), box.Height(), PATCOPY);
}

}  // namespace

void CToolsDlg::OnPaint() {
    CPaintDC paint(this);
    if (m_pBackDC == nullptr) {
        // Without a back buffer there is nothing to show but the grey under OK and Cancel.
        CRect client;
        GetClientRect(&client);
        FillSolid(&paint, client, kBackground);
        return;
    }
    switch (m_nPage) {
        case 1:
            PaintSizePage();
            break;
        case 2:
            PaintInkPage();
            break;
        case 3:
            PaintNotePage();
            break;
        default:
            PaintSummaryPage();
            break;
    }
    PaintChoices();
    CClientDC window(this);
    m_pBack->BlitTo(&window);
}

void CToolsDlg::PaintFrame(CBitmap& frame) {
    FillSolid(m_pBackDC, CRect{0, 0, kBufferWidth, kBufferHeight}, kBackground);
    KeyPicture(frame, kFrameAt);
}

void CToolsDlg::KeyPicture(CBitmap& picture, CPoint at) {
    const Surface* pixels = picture.surface();
    if (pixels == nullptr) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(m_pBackDC)) return;
    const CSelectGuard<CBitmap> select(memory, &picture);
    m_pBackDC->KeyBlt(at.x, at.y, pixels->width(), pixels->height(), &memory, 0, 0);
}

void CToolsDlg::PaintOutlineMark(const CRect& mark) {
    CPen pen(PS_SOLID, 2, kMarkRed);
    const CSelectGuard<CPen> select(*m_pBackDC, &pen);
    m_pBackDC->Rectangle(mark.left, mark.top, mark.right, mark.bottom);
}

void CToolsDlg::PaintSummaryPage() {
    PaintFrame(m_hbmFrames[0]);
}

void CToolsDlg::PaintSizePage() {
    PaintFrame(m_hbmFrames[1]);
    FillSolid(m_pBackDC, SizeRowMark(m_nSize), kMarkRed);
    for (int k = 1; k <= int(m_hbmSizes.size()); ++k)
        KeyPicture(m_hbmSizes[std::size_t(k - 1)], SizeRowAt(k));
}

void CToolsDlg::PaintInkPage() {
    PaintFrame(m_hbmFrames[2]);
    PaintOutlineMark(JarMark(m_nInk));
    for (int i = 1; i <= int(m_hbmInks.size()); ++i)
        KeyPicture(m_hbmInks[std::size_t(i - 1)], JarAt(i));
}

void CToolsDlg::PaintNotePage() {
    PaintFrame(m_hbmFrames[3]);
    PaintOutlineMark(SwatchMark(m_nNote));
    for (int n = 1; n <= int(m_hbmNotes.size()); ++n)
        KeyPicture(m_hbmNotes[std::size_t(n - 1)], SwatchAt(n));
}

// The Size box shows the pen's dot and its width in pixels; the Ink and Note boxes show the
// current jar and swatch.
void CToolsDlg::PaintChoices() {
    const int width = CInkPens::SizeWidth(m_nSize);
    const int box = width + 1;
    int left = kSizeDot.x;
    if (m_nSize <= 1) {
        m_pBackDC->SetPixel(kSizeDot.x, kSizeDot.y, kBlack);
    } else {
        const int half = box / 2;
        left = kSizeDot.x - half;
        CBrush brush(kBlack);
        const CSelectGuard<CBrush> select(*m_pBackDC, &brush);
        m_pBackDC->Ellipse(left, kSizeDot.y - half, left + box, kSizeDot.y - half + box);
    }
    const int oldMode = m_pBackDC->SetBkMode(TRANSPARENT);
    m_pBackDC->DrawText(std::u16string(1, char16_t(u'0' + width)),
                        CRect{left, kSizeTextTop, left + box, kSizeTextBottom},
                        DT_CENTER | DT_TOP | DT_NOCLIP);
    m_pBackDC->SetBkMode(oldMode);
    KeyPicture(m_hbmInks[std::size_t(m_nInk - 1)], kChosenJarAt);
    KeyPicture(m_hbmNotes[std::size_t(m_nNote - 1)], kChosenSwatchAt);
}
