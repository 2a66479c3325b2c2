// The page surface: composition of paper and ink into the view layer, the hand's cyclic shift,
// and the drawing primitives that keep both layers in step.
#include "canvas/CInkCanvas.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/CSelectGuard.h"

namespace {

// A value from 0 to n - 1, whatever the sign of v.
int Wrap(long long v, int n) {
    const long long r = v % n;
    return int(r < 0 ? r + n : r);
}

// A composition runs band by band, each band through all its steps before the next, so that the
// view layer's rows are still in the cache when they are copied on to the screen; bands are
// disjoint and no step reads outside its own band, so the pixels are those of whole-page steps.
constexpr int kBandBytes = 32 * 1024;

// The paper selected into a temporary memory context, for as long as the object lives. A fresh
// context is a memory context compatible with every screen of this host.
class PaperContext {
  public:
    explicit PaperContext(CBitmap* paper) : m_paper(m_dc, paper), m_hasPaper(paper != nullptr) {}
    PaperContext(const PaperContext&) = delete;
    PaperContext& operator=(const PaperContext&) = delete;

    // The view layer's rectangle made anew: the paper's, with the ink over it. Without paper the
    // view keeps what it had where there is no ink.
    void ComposeTo(CDC* view, CDC* ink, int x, int y, int cx, int cy) {
        if (m_hasPaper)
            view->KeyBltOver(x, y, cx, cy, ink, &m_dc);
        else
            view->KeyBlt(x, y, cx, cy, ink, x, y);
    }

  private:
    CDC m_dc;
    CSelectGuard<CBitmap> m_paper;
    bool m_hasPaper;
};

}  // namespace

CInkCanvas::CInkCanvas(int width, int height, CUserPrompt& prompt)
    : m_nHeight(height), m_nWidth(width) {
    // Layers compatible with the screen: on this host every memory context is.
    m_pInkLayer = std::make_unique<COffscreen>();
    m_pInkLayer->Create(m_nWidth, m_nHeight, nullptr);
    m_pViewLayer = std::make_unique<COffscreen>();
    if (m_pViewLayer->Create(m_nWidth, m_nHeight, nullptr) == nullptr) {
        prompt.MessageBox(u"NULL!!!");
    }
    // A layer whose bitmap could not be made keeps its empty context, which draws nothing, so a
    // failed layer costs the page its pixels and never a crash.
    m_pInkDC = m_pInkLayer->GetDC();
    m_pViewDC = m_pViewLayer->GetDC();
    Clear();
    m_bNew = true;
    m_bModified = false;
}

CInkCanvas::~CInkCanvas() {
    if (m_pScratch != nullptr) m_pScratch->Destroy();
    m_pInkLayer->Destroy();
    m_pInkLayer.reset();
    m_pViewLayer->Destroy();
    m_pViewLayer.reset();
}

void CInkCanvas::SetPaper(CBitmap* hPaper) {
    m_hPaper = hPaper;
}

void CInkCanvas::Clear() {
    {
        CBrush key(kKeyColor);
        const CSelectGuard viewBrush(*m_pViewDC, &key);
        const CSelectGuard inkBrush(*m_pInkDC, &key);
        m_pInkDC->PatBlt(0, 0, m_nWidth, m_nHeight, PATCOPY);
    }
    m_bModified = true;
}

void CInkCanvas::Show(CDC* target) {
    PaperContext paper(m_hPaper);
    const int band = std::max(1, kBandBytes / std::max(1, m_nWidth * int(sizeof(Pixel))));
    for (int y = 0; y < m_nHeight; y += band) {
        const int rows = std::min(band, m_nHeight - y);
        paper.ComposeTo(m_pViewDC, m_pInkDC, 0, y, m_nWidth, rows);
        m_pViewLayer->BlitTo(target, 0, y, m_nWidth, rows);
    }
}

void CInkCanvas::ShowRect(CDC* target, int x, int y, int cx, int cy) {
    // Only the rectangle's paper: the view layer stays whole outside it, so a later copy of the
    // view (the page number's removal) never shows bare paper where there is ink.
    PaperContext(m_hPaper).ComposeTo(m_pViewDC, m_pInkDC, x, y, cx, cy);
    m_pViewLayer->BlitTo(target, x, y, cx, cy);
}

void CInkCanvas::CopyViewBox(CDC* target, int left, int top, int right, int bottom) {
    m_pViewLayer->BlitTo(target, left, top, right - left, bottom - top);
}

void CInkCanvas::Shift(int x0, int y0, int x1, int y1, CDC* target) {
    const int W = m_nWidth;
    const int H = m_nHeight;
    if (W > 0 && H > 0) {
        const long long dx = (long long)x1 - x0;
        const long long dy = (long long)y1 - y0;
        const int X = Wrap(W + dx, W);
        const int Y = Wrap(H + dy, H);
        const int Xr = Wrap(W - dx, W);
        const int Yr = Wrap(H - dy, H);
        const int a = X == 0 ? W : X;
        const int b = Y == 0 ? H : Y;
        const int ar = Xr == 0 ? W : Xr;
        const int br = Yr == 0 ? H : Yr;

        if (m_pScratch == nullptr) {
            m_pScratch = std::make_unique<COffscreen>();
            m_pScratchDC = m_pScratch->Create(W, H, target);
        }
        if (CDC* dc = m_pScratchDC) {
            // Where dx or dy is 0 a block reads outside the ink layer and copies nothing; the
            // last block covers it. Together the blocks write every scratch pixel.
            dc->BitBlt(0, 0, a, b, m_pInkDC, ar, br, SRCCOPY);
            dc->BitBlt(X, 0, ar, b, m_pInkDC, 0, br, SRCCOPY);
            dc->BitBlt(0, Y, a, br, m_pInkDC, ar, 0, SRCCOPY);
            dc->BitBlt(X, Y, ar, br, m_pInkDC, 0, 0, SRCCOPY);
            // The scratch surface now holds the shifted ink: the two surfaces trade pixels, which
            // costs nothing where copying them back would cost a page.
            if (Surface* ink = m_pInkDC->GetSurface()) std::swap(*ink, *dc->GetSurface());
        }
    }
    m_bModified = true;
}

CPen* CInkCanvas::SelectPen(CPen* pen) {
    if (pen == nullptr) return nullptr;
    m_pViewDC->SelectObject(pen);
    return m_pInkDC->SelectObject(pen);
}

CBrush* CInkCanvas::SelectBrush(CBrush* brush) {
    if (brush == nullptr) return nullptr;
    m_pViewDC->SelectObject(brush);
    return m_pInkDC->SelectObject(brush);
}

void CInkCanvas::PutPixel(int x, int y, COLORREF color) {
    m_bModified = true;
    m_pViewDC->SetPixel(x, y, color);
    m_pInkDC->SetPixel(x, y, color);
}

void CInkCanvas::DrawLine(int x0, int y0, int x1, int y1) {
    m_pViewDC->MoveTo(x0, y0);
    m_pViewDC->LineTo(x1, y1);
    m_pInkDC->MoveTo(x0, y0);
    m_pInkDC->LineTo(x1, y1);
    m_bModified = true;
}

void CInkCanvas::DrawEllipse(int left, int top, int right, int bottom) {
    m_pViewDC->Ellipse(left, top, right, bottom);
    m_pInkDC->Ellipse(left, top, right, bottom);
    m_bModified = true;
}

void CInkCanvas::DrawRect(int left, int top, int right, int bottom) {
    m_pViewDC->Rectangle(left, top, right, bottom);
    m_pInkDC->Rectangle(left, top, right, bottom);
    m_bModified = true;
}

void CInkCanvas::GetInkBitmapInfo(BITMAP* out) const {
    m_pInkLayer->GetBitmapInfo(out);
}
