// The offscreen surface: a memory context with its own bitmap, filled white when made.
#include "canvas/COffscreen.h"

COffscreen::COffscreen() : m_pDC(std::make_unique<CDC>()), m_pBitmap(std::make_unique<CBitmap>()) {}

COffscreen::~COffscreen() {
    m_pBitmap.reset();
    m_pDC.reset();
}

CDC* COffscreen::Create(int cx, int cy, CDC* ref) {
    if (!m_pDC->CreateCompatibleDC(ref)) return nullptr;
    const bool made = m_pBitmap->CreateCompatibleBitmap(ref, cx, cy);
    m_pDC->SelectObject(m_pBitmap.get());
    m_cx = cx;
    m_cy = cy;
    m_pDC->PatBlt(0, 0, cx, cy, WHITENESS);
    return made ? m_pDC.get() : nullptr;
}

void COffscreen::Destroy() {
    m_pDC->DeleteDC();
    m_pBitmap->DeleteObject();
}

void COffscreen::BlitTo(CDC* target) {
    BlitTo(target, 0, 0, m_cx, m_cy);
}

void COffscreen::BlitTo(CDC* target, int x, int y, int cx, int cy) {
    target->BitBlt(x, y, cx, cy, m_pDC.get(), x, y, SRCCOPY);
}

void COffscreen::KeyBlitTo(CDC* target) {
    KeyBlitTo(target, 0, 0, m_cx, m_cy);
}

void COffscreen::KeyBlitTo(CDC* target, int x, int y, int cx, int cy) {
    target->KeyBlt(x, y, cx, cy, m_pDC.get(), x, y);
}

// A layer whose bitmap could not be made reads as 0 x 0, which the page file's reader and writer
// refuse, rather than as whatever the caller's BITMAP held.
void COffscreen::GetBitmapInfo(BITMAP* out) const {
    if (!m_pBitmap->GetBitmap(out)) *out = BITMAP{};
}
