// The page on screen: the ink layer (strokes; magenta where there is no ink), the view layer
// (paper with the ink over it, what is copied to the window) and the borrowed paper. Every
// drawing operation writes the same pixels into the view layer and then the ink layer.
#pragma once

#include <memory>

#include "canvas/COffscreen.h"
#include "canvas/CUserPrompt.h"
#include "platform/gdi/CDC.h"

class CInkCanvas {
  public:
    // Tells the user through prompt, while it is made, when the view layer could not be.
    CInkCanvas(int width, int height, CUserPrompt& prompt);
    virtual ~CInkCanvas();

    // The paper in display format, borrowed: it must outlive the canvas or be replaced first.
    void SetPaper(CBitmap* hPaper);
    void Clear();
    void Show(CDC* target);
    void ShowRect(CDC* target, int x, int y, int cx, int cy);
    void CopyViewBox(CDC* target, int left, int top, int right, int bottom);
    void Shift(int x0, int y0, int x1, int y1, CDC* target);

    CPen* SelectPen(CPen* pen);
    CBrush* SelectBrush(CBrush* brush);
    void PutPixel(int x, int y, COLORREF color);
    void DrawLine(int x0, int y0, int x1, int y1);
    void DrawEllipse(int left, int top, int right, int bottom);
    void DrawRect(int left, int top, int right, int bottom);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }
    bool IsNew() const { return m_bNew; }
    void SetNew(bool isNew) { m_bNew = isNew; }
    void GetInkBitmapInfo(BITMAP* out) const;
    CDC* GetInkDC() { return m_pInkDC; }
    CDC* GetViewDC() { return m_pViewDC; }

  private:
    bool m_bNew = true;
    int m_nHeight;
    int m_nWidth;
    CBitmap* m_hPaper = nullptr;
    bool m_bModified = false;
    CDC* m_pInkDC = nullptr;
    std::unique_ptr<COffscreen> m_pInkLayer;
    CDC* m_pViewDC = nullptr;
    std::unique_ptr<COffscreen> m_pViewLayer;
    // The hand's scratch surface, made at the first Shift and kept: a page-sized allocation per
    // stylus move would cost more than the shift itself.
    std::unique_ptr<COffscreen> m_pScratch;
    CDC* m_pScratchDC = nullptr;
};
