// The paper: capture, snapshot, tint, and the display-format copy a composition reads.
#include "canvas/CPaper.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<COLORREF, 4> kNoteColors = {
    RGB(254, 222, 88),   // yellow
    RGB(10, 81, 161),    // blue
    RGB(255, 127, 0),    // orange
    RGB(178, 178, 178),  // grey
};

}  // namespace

COLORREF CPaper::NoteColor(int index) {
    return kNoteColors[std::size_t(std::clamp(index, 1, int(kNoteColors.size())) - 1)];
}

CPaper::CPaper(int width, int height)
    : m_pPaperBits(std::make_unique<Dib24>(width, height)), m_pPaperSnapshot(m_pPaperBits->size()) {
    CDC screen;
    // A paper whose bitmap could not be made (memory ran out) has no pixels: RefreshBitmap skips
    // it and the page composes its ink over no paper, costing the page its paper, never a crash.
    static_cast<void>(m_hPaper.CreateCompatibleBitmap(&screen, width, height));
    RefreshBitmap();
}

void CPaper::CapturePaper(CDC* windowDC, int note, int opacity) {
    if (const Surface* screen = windowDC->GetSurface()) {
        m_pPaperBits->CopyFromSurface(0, 0, m_pPaperBits->width(), m_pPaperBits->height(), *screen,
                                      0, 0);
    }
    std::memcpy(m_pPaperSnapshot.data(), m_pPaperBits->bits(), m_pPaperBits->size());
    m_nOpacity = opacity;
    m_nNote = note;
    TintPaper(m_pPaperBits->bits(), m_pPaperBits->size(), NoteColor(m_nNote), m_nOpacity);
    RefreshBitmap();
}

void CPaper::RetintPaper(int note, int opacity) {
    m_nNote = note;
    m_nOpacity = opacity;
    std::memcpy(m_pPaperBits->bits(), m_pPaperSnapshot.data(), m_pPaperBits->size());
    TintPaper(m_pPaperBits->bits(), m_pPaperBits->size(), NoteColor(m_nNote), m_nOpacity);
    RefreshBitmap();
}

void CPaper::TintPaper(BYTE* pixels, std::size_t size, COLORREF color, int opacity) {
    if (opacity < 1) return;
    const int d = std::min(opacity, 100);
    // Stored order is blue, green, red.
    const std::array<BYTE, 3> channel = {GetBValue(color), GetGValue(color), GetRValue(color)};
    if (d == 100) {
        for (std::size_t i = 0; i + 3 <= size; i += 3) {
            std::memcpy(pixels + i, channel.data(), 3);
        }
        return;
    }
    const double u = (100 - d) * 0.01;
    const double s = d * 0.01;
    // The result depends only on the old byte and its channel, so one table per channel gives
    // the same bytes as computing every pixel.
    std::array<std::array<BYTE, 256>, 3> table;
    for (std::size_t k = 0; k < 3; ++k) {
        for (int old = 0; old < 256; ++old) {
            table[k][std::size_t(old)] = BYTE(old * u + channel[k] * s);
        }
    }
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        for (std::size_t k = 0; k < 3; ++k) pixels[i + k] = table[k][pixels[i + k]];
    }
}

void CPaper::RefreshBitmap() {
    if (Surface* bitmap = m_hPaper.surface()) {
        m_pPaperBits->CopyToSurface(*bitmap, 0, 0, m_pPaperBits->width(), m_pPaperBits->height(), 0,
                                    0);
    }
}
