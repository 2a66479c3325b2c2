// The paper behind the ink: what the screen showed under the note window at set-up, tinted with
// the note colour at the opacity percentage. Held as the 24-bit bottom-up picture (the paper's
// bytes), the untinted snapshot, and the same pixels in the display's format, which is what a
// composition copies from.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Dib24.h"

class CPaper {
  public:
    // The note colour table, index 1 to 4: yellow, blue, orange, grey.
    static COLORREF NoteColor(int index);

    // CreatePaper: the picture of W x H and the snapshot buffer.
    CPaper(int width, int height);
    virtual ~CPaper() = default;

    // Copies W x H pixels from the window's context at (0, 0), keeps the untinted snapshot, then
    // tints with the note colour at the opacity.
    void CapturePaper(CDC* windowDC, int note, int opacity);
    // The snapshot over the paper, then the tint with this note colour and opacity.
    void RetintPaper(int note, int opacity);
    // new = old * (100 - p) / 100 + c * p / 100 in double precision, truncated; p < 1 leaves the
    // bytes, p >= 100 gives the flat colour.
    static void TintPaper(BYTE* pixels, std::size_t size, COLORREF color, int opacity);

    int GetNote() const { return m_nNote; }
    int GetOpacity() const { return m_nOpacity; }
    BYTE* GetBits() { return m_pPaperBits->bits(); }
    const Dib24& GetPicture() const { return *m_pPaperBits; }
    // The display-format copy, refreshed after every capture and tint.
    CBitmap* GetBitmap() { return &m_hPaper; }

  private:
    void RefreshBitmap();

    std::unique_ptr<Dib24> m_pPaperBits;
    std::vector<BYTE> m_pPaperSnapshot;
    CBitmap m_hPaper;
    int m_nNote = 1;
    int m_nOpacity = 0;
};
