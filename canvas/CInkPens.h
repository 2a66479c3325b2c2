// The note window's pens and the strokes drawn with them: the ink colour and size tables, the
// nine thin pens, the nine wide pens of the current width, the two eraser pens, the current
// choice, and what the pen, the eraser and the hand draw for each stylus event.
#pragma once

#include <array>
#include <memory>

#include "canvas/CInkCanvas.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

class CInkPens {
  public:
    static constexpr int kInkCount = 9;
    static constexpr int kSizeCount = 4;
    // Ink index 1 to 9: red, orange, yellow, blue, teal, lime green, black, grey, white.
    static COLORREF InkColor(int index);
    // Size index 1 to 4: 1, 2, 3 and 5 pixels.
    static int SizeWidth(int index);

    // CreateThinPens, CreateWidePens (0) and the two eraser pens; ink 1, size 1 until chosen.
    CInkPens();
    virtual ~CInkPens();

    void CreateThinPens();
    void CreateWidePens(int width);
    void DeleteWidePens();
    void SetPenWidth(int width);

    // The size, and the wide pens remade at its width: below 1 becomes 1 with SetPenWidth (1),
    // above 4 the nearest valid index. What the Tools dialog's choice does.
    void ChooseSize(int size);
    // The size (below 1 becomes 1, above 4 the nearest valid index), with the wide pens remade
    // only for an index above 1: size 1 keeps the hairline (width 0) pens the pens were made
    // with. What a start does with the stored size.
    void ChooseSizeLeavingHairlinePens(int size);
    // The current thin pen, wide pen and ink colour become those of index 1 to 9.
    void ChooseInk(int ink);

    int GetSize() const { return m_nSize; }
    int GetInk() const { return m_nInk; }
    COLORREF GetInkColor() const { return m_crInk; }

    void DrawDot(CInkCanvas* canvas, int x, int y, CDC* screen);
    void DrawEndDot(CInkCanvas* canvas, int x, int y);
    // show: recompose (x - 6, y - 6, 11, 11) onto the screen.
    void EraseSquare(CInkCanvas* canvas, int x, int y, bool show, CDC* screen);
    void PenSegment(CInkCanvas* canvas, int x0, int y0, int x1, int y1, CDC* screen);
    void EraserSegment(CInkCanvas* canvas, int x0, int y0, int x1, int y1, CDC* screen);
    void HandSegment(CInkCanvas* canvas, int x0, int y0, int x1, int y1, CDC* screen);
    // The segment's bounding box grown by margin on each side, as left, top, width, height.
    static void SegmentRect(int x0, int y0, int x1, int y1, int margin, int* left, int* top,
                            int* width, int* height);

  private:
    void DrawShape(CInkCanvas* canvas, int x, int y, CDC* screen);

    COLORREF m_crInk;
    int m_nInk = 1;
    int m_nSize = 1;
    std::array<std::unique_ptr<CPen>, kInkCount> m_thinPens;
    std::array<std::unique_ptr<CPen>, kInkCount> m_widePens;
    CPen* m_pThinPen = nullptr;
    CPen* m_pWidePen = nullptr;
    std::unique_ptr<CPen> m_pEraserPen;
    std::unique_ptr<CPen> m_pEraserWidePen;
};
