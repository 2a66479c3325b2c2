// A drawing context on a Surface: the selected pen, brush, font and bitmap (SelectObject returns
// the one it replaces), text colour, background colour and mode, and the current position. Every
// operation clips to the surface once, at its top, and follows the desktop GDI's raster rules
// pixel for pixel (a line leaves out its end point, boxes exclude their right and bottom edges).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

class CDC {
  public:
    // An empty context: no surface until a bitmap is selected into it.
    CDC() = default;
    // A context drawing straight onto a surface it does not own (a window's screen).
    explicit CDC(Surface& target) : m_surface(&target) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context in the reference context's format; it draws on whatever bitmap is then
    // selected into it. Always succeeds on this host.
    [[nodiscard]] bool CreateCompatibleDC(CDC* ref);
    // Lets go of the selected bitmap and resets the context to its fresh state.
    void DeleteDC();

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    // Exact colour when inside the surface; returns the colour set, or (COLORREF)-1 outside.
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Ellipse boxes and pen widths beyond 2^20 pixels (far outside any GDI's coordinate space)
    // make the call fail and draw nothing; every other shape may lie anywhere in int range.
    CPoint MoveTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_position; }
    BOOL LineTo(int x, int y);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // SRCCOPY only: the block (sx, sy, width, height) of src lands at (x, y); only pixels whose
    // source and destination both lie inside their surfaces are copied. src may be this context.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, DWORD rop);
    // As BitBlt, but source pixels equal to the key colour (magenta) leave the target as it was.
    BOOL KeyBlt(int x, int y, int width, int height, CDC* src, int sx, int sy);
    // BitBlt of the block (x, y, width, height) from backdrop, then KeyBlt of the same block from
    // src, at the same place on all three: a layer over its background, in one pass where both
    // cover the block. Fails, drawing nothing, when any of the three has no surface.
    BOOL KeyBltOver(int x, int y, int width, int height, CDC* src, CDC* backdrop);
    // One line of text in the selected font and the text colour; OPAQUE fills the text's box with
    // the background colour first. Formats: DT_CENTER | DT_TOP | DT_NOCLIP, and
    // DT_LEFT | DT_VCENTER | DT_SINGLELINE (clipped to the rectangle). Returns the text height.
    // Text goes through Qt's font engine, which needs a QGuiApplication (a QApplication is one):
    // the program's own serves, and tools or tests that draw text make one before they do. The
    // layer never makes one itself; without one, DrawText draws nothing and returns 0 and
    // GetTextExtent returns 0 x 0.
    int DrawText(const std::u16string& text, const CRect& rect, UINT format);
    CSize GetTextExtent(const std::u16string& text) const;

    // Bounds accumulation, always on: the union of the pixels the drawing calls may have set
    // since the context was made or last reset, cut to the surface. It is never smaller than what
    // they changed and at most a wide pen's reach larger. With DCB_RESET it is emptied once read.
    // Returns DCB_SET when it holds pixels, else DCB_RESET. A window presents what this reports.
    UINT GetBoundsRect(CRect* lpRectBounds, UINT flags);

    Surface* GetSurface() { return m_surface; }
    const Surface* GetSurface() const { return m_surface; }
    CPen* GetCurrentPen() const { return m_pen; }
    CBrush* GetCurrentBrush() const { return m_brush; }
    CFont* GetCurrentFont() const { return m_font; }

  private:
    // Adds the block [l, r) x [t, b), cut to the surface, to the bounds.
    void Touch(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
    void Touch(const CRect& r) { Touch(r.left, r.top, r.right, r.bottom); }

    Surface* m_surface = nullptr;
    CBitmap* m_bitmap = nullptr;
    CPen* m_pen = CPen::BlackPen();
    CBrush* m_brush = CBrush::WhiteBrush();
    CFont* m_font = CFont::SystemFont();
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_position;
    CRect m_bounds;
};
