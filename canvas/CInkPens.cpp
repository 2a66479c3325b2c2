// The pens and the strokes: what the pen, the eraser and the hand draw for each stylus event,
// into the canvas and, for the pen, straight onto the screen.
#include "canvas/CInkPens.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CSelectGuard.h"

namespace {

// The two overloads let the LayerSelection template pick the canvas call from the object's type,
// and each hands back what the canvas returned so that it can be restored later.
CPen* SelectIntoLayers(CInkCanvas& canvas, CPen* pen) {
    return canvas.SelectPen(pen);
}
CBrush* SelectIntoLayers(CInkCanvas& canvas, CBrush* brush) {
    return canvas.SelectBrush(brush);
}

// A pen or brush selected into both layers of the canvas for one operation, and the one it
// replaced put back when the operation is done: the canvas's counterpart of CSelectGuard.
template <class Object>
class LayerSelection {
  public:
    LayerSelection(CInkCanvas& canvas, Object* object)
        : m_canvas(canvas), m_old(SelectIntoLayers(canvas, object)) {}
    // Selections are undone in reverse order of declaration; a null old object means there is
    // nothing to put back.
    ~LayerSelection() {
        if (m_old != nullptr) SelectIntoLayers(m_canvas, m_old);
    }
    LayerSelection(const LayerSelection&) = delete;
    LayerSelection& operator=(const LayerSelection&) = delete;

  private:
    CInkCanvas& m_canvas;
    // Not owned, so it must outlive this selection.
    Object* m_old;
};

constexpr std::array<COLORREF, CInkPens::kInkCount> kInkColors = {
    RGB(255, 0, 0),      // red
    RGB(255, 127, 0),    // orange
    RGB(254, 222, 88),   // yellow
    RGB(0, 0, 255),      // blue
    RGB(1, 145, 147),    // teal
    RGB(171, 218, 78),   // lime green
    RGB(0, 0, 0),        // black
    RGB(178, 178, 178),  // grey
    RGB(255, 255, 255),  // white
};

constexpr std::array<int, CInkPens::kSizeCount> kSizeWidths = {1, 2, 3, 5};

constexpr int kEraserWidth = 10;

// Turns a 1-based ink index into an array slot, pulling stray values to the nearest end: 0 gives
// slot 0, 9 gives 8, and 12 also gives 8.
std::size_t InkSlot(int index) {
    return std::size_t(std::clamp(index, 1, CInkPens::kInkCount) - 1);
}

}  // namespace

COLORREF CInkPens::InkColor(int index) {
    return kInkColors[InkSlot(index)];
}

int CInkPens::SizeWidth(int index) {
    return kSizeWidths[std::size_t(std::clamp(index, 1, kSizeCount) - 1)];
}

CInkPens::CInkPens() : m_crInk(InkColor(1)) {
    CreateThinPens();
    CreateWidePens(0);
    // The 1-pixel pen outlines the eraser's square and the wide one draws the path between two
    // points. Both use the key colour, so erasing is painting the ink away with the colour that
    // counts as no ink.
    m_pEraserPen = std::make_unique<CPen>(PS_SOLID, 1, kKeyColor);
    m_pEraserWidePen = std::make_unique<CPen>(PS_SOLID, kEraserWidth, kKeyColor);
}

CInkPens::~CInkPens() {
    DeleteWidePens();
    m_pEraserPen.reset();
    m_pEraserWidePen.reset();
}

void CInkPens::CreateThinPens() {
    for (int i = 0; i < kInkCount; ++i) {
        m_thinPens[std::size_t(i)] = std::make_unique<CPen>(PS_SOLID, 0, InkColor(i + 1));
    }
    // A borrowed pointer into the array, which has to be set again whenever the array is refilled.
    m_pThinPen = m_thinPens[InkSlot(m_nInk)].get();
}

void CInkPens::CreateWidePens(int width) {
    for (int i = 0; i < kInkCount; ++i) {
        m_widePens[std::size_t(i)] = std::make_unique<CPen>(PS_SOLID, width, InkColor(i + 1));
    }
    // The current wide pen follows the remade set at once, so it never names a deleted pen.
    m_pWidePen = m_widePens[InkSlot(m_nInk)].get();
}

void CInkPens::DeleteWidePens() {
    // Cleared before the pens go, so it doesn't dangle between this call and the next
    // CreateWidePens.
    m_pWidePen = nullptr;
    for (auto& pen : m_widePens) pen.reset();
}

void CInkPens::SetPenWidth(int width) {
    DeleteWidePens();
    CreateWidePens(width);
}

void CInkPens::ChooseSizeLeavingHairlinePens(int size) {
    m_nSize = std::clamp(size, 1, kSizeCount);
    // For size 1 the wide pens keep whatever width they have, which is 0 only while no other width
    // has been set since construction.
    if (m_nSize > 1) SetPenWidth(SizeWidth(m_nSize));
}

void CInkPens::ChooseSize(int size) {
    if (size < 1) {
        m_nSize = 1;
        SetPenWidth(1);
        return;
    }
    // A size of 7 becomes 4, giving wide pens of 5 pixels.
    m_nSize = std::min(size, kSizeCount);
    SetPenWidth(SizeWidth(m_nSize));
}

void CInkPens::ChooseInk(int ink) {
    // The index is clamped first, so the pens and colour below agree with the stored ink. No pen
    // is remade, so the wide pens keep their width.
    m_nInk = int(InkSlot(ink)) + 1;
    m_pThinPen = m_thinPens[InkSlot(m_nInk)].get();
    m_pWidePen = m_widePens[InkSlot(m_nInk)].get();
    m_crInk = InkColor(m_nInk);
}

// Stamps one dot of the current size and ink on the canvas and, unless screen is null, at the same
// coordinates on the screen.
void CInkPens::DrawShape(CInkCanvas* canvas, int x, int y, CDC* screen) {
    const auto put = [&](int px, int py) {
        canvas->PutPixel(px, py, m_crInk);
        if (screen != nullptr) screen->SetPixel(px, py, m_crInk);
    };
    if (m_nSize == 1) {
        put(x, y);
        return;
    }
    if (m_nSize == 2) {
        // The 2 x 2 block whose lower right pixel is (x, y).
        put(x, y);
        put(x - 1, y);
        put(x - 1, y - 1);
        put(x, y - 1);
        return;
    }
    // Size 4 has w = 5 and h = 2, so the box runs from x - 2 to x + 3; size 3 runs from x - 1 to x
    // + 2.
    const int w = SizeWidth(m_nSize);
    const int h = w / 2;
    const int left = x - h;
    const int top = y - h;
    // Declared before the selections, so it is destroyed only after they have put the old brushes
    // back.
    CBrush ink(m_crInk);
    const LayerSelection pen(*canvas, m_pThinPen);
    const LayerSelection brush(*canvas, &ink);
    canvas->DrawEllipse(left, top, left + w, top + w);
    if (screen != nullptr) {
        const CSelectGuard screenPen(*screen, m_pThinPen);
        const CSelectGuard screenBrush(*screen, &ink);
        screen->Ellipse(left, top, left + w, top + w);
    }
}

void CInkPens::DrawDot(CInkCanvas* canvas, int x, int y, CDC* screen) {
    DrawShape(canvas, x, y, screen);
}

void CInkPens::DrawEndDot(CInkCanvas* canvas, int x, int y) {
    DrawShape(canvas, x, y, nullptr);
}

void CInkPens::EraseSquare(CInkCanvas* canvas, int x, int y, bool show, CDC* screen) {
    {
        // The inner scope restores the canvas's own pen and brush before anything is shown.
        CBrush key(kKeyColor);
        const LayerSelection pen(*canvas, m_pEraserPen.get());
        const LayerSelection brush(*canvas, &key);
        canvas->DrawRect(x - 5, y - 5, x + 5, y + 5);
    }
    if (show) canvas->ShowRect(screen, x - 6, y - 6, 11, 11);
}

void CInkPens::PenSegment(CInkCanvas* canvas, int x0, int y0, int x1, int y1, CDC* screen) {
    {
        const LayerSelection pen(*canvas, m_pWidePen);
        canvas->DrawLine(x0, y0, x1, y1);
    }
    {
        // The screen gets the same line directly, without recomposing, so screen must not be null
        // here.
        const CSelectGuard screenPen(*screen, m_pWidePen);
        screen->MoveTo(x0, y0);
        screen->LineTo(x1, y1);
    }

    // Above size 1 a dot rounds off the far end; the near end is left to what was drawn there
    // before.
    if (m_nSize > 1) DrawDot(canvas, x1, y1, screen);
}

void CInkPens::EraserSegment(CInkCanvas* canvas, int x0, int y0, int x1, int y1, CDC* screen) {
    {
        const LayerSelection pen(*canvas, m_pEraserWidePen.get());
        canvas->DrawLine(x0, y0, x1, y1);
    }

    // Not shown here, because the rectangle below takes in this square too.
    EraseSquare(canvas, x1, y1, false, screen);

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // From x0 = 20 to x1 = 50 the margin of 10 gives left 10 and width 50, reaching 60, which
    // covers the wide pen and the end square at 45 to 55.
    SegmentRect(x0, y0, x1, y1, 10, &left, &top, &width, &height);
    canvas->ShowRect(screen, left, top, width, height);
}

void CInkPens::HandSegment(CInkCanvas* canvas, int x0, int y0, int x1, int y1, CDC* screen) {
    canvas->Shift(x0, y0, x1, y1, screen);
    // A drag can change ink anywhere on the page, so the whole canvas is shown, not a rectangle
    // around the segment.
    canvas->Show(screen);
}

void CInkPens::SegmentRect(int x0, int y0, int x1, int y1, int margin, int* left, int* top,
                           int* width, int* height) {
    *left = std::min(x0, x1) - margin;
    *width = std::abs(x1 - x0) + 2 * margin;
    *top = std::min(y0, y1) - margin;
    *height = std::abs(y1 - y0) + 2 * margin;
}
