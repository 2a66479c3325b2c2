// The pages the benchmarks work on: a note page with paper and handwriting, the same pixels as
// Qt images for the peers, and plain buffers of the same bytes for the floors.
#pragma once

#include <QImage>

#include <cstring>
#include <memory>
#include <vector>

#include "canvas/CInkCanvas.h"
#include "canvas/CInkPens.h"
#include "canvas/CPaper.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"
#include "tests/canvas/RecordingPrompt.h"

// A window screen with a note page on it: paper captured from a patterned screen and tinted,
// and an ink layer with lines of handwriting-like strokes.
struct BenchPage {
    BenchPage(int width, int height)
        : W(width), H(height), screen(width, height), screenDC(screen), paper(width, height) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                screen.row(y)[x] = ToPixel(RGB(BYTE(x * 3), BYTE(y * 5), BYTE((x ^ y) & 0xFF)));
        paper.CapturePaper(&screenDC, 1, 80);
        canvas = std::make_unique<CInkCanvas>(W, H, prompt);
        canvas->SetPaper(paper.GetBitmap());
        pens.ChooseSize(2);
        pens.ChooseInk(7);
        for (int line = 16; line + 8 < H; line += 24)
            for (int x = 4; x + 12 < W; x += 9) {
                pens.PenSegment(canvas.get(), x, line, x + 4, line - 8, &screenDC);
                pens.PenSegment(canvas.get(), x + 4, line - 8, x + 9, line + 2, &screenDC);
            }
        canvas->Show(&screenDC);
    }

    Surface& Ink() { return *canvas->GetInkDC()->GetSurface(); }
    Surface& View() { return *canvas->GetViewDC()->GetSurface(); }
    Surface& Paper() { return *paper.GetBitmap()->surface(); }

    int W;
    int H;
    Surface screen;
    CDC screenDC;
    CPaper paper;
    RecordingPrompt prompt;
    std::unique_ptr<CInkCanvas> canvas;
    CInkPens pens;
};

// The same page the way a Qt program would hold it: paper and view as RGB32 images, the ink as
// premultiplied ARGB with the pixels without ink transparent.
struct QtPage {
    explicit QtPage(BenchPage& page)
        : paper(Image(page.Paper())),
          ink(page.W, page.H, QImage::Format_ARGB32_Premultiplied),
          view(page.W, page.H, QImage::Format_RGB32),
          screen(page.W, page.H, QImage::Format_RGB32) {
        for (int y = 0; y < page.H; ++y) {
            const Pixel* src = page.Ink().row(y);
            auto* dst = reinterpret_cast<QRgb*>(ink.scanLine(y));
            for (int x = 0; x < page.W; ++x) dst[x] = src[x] == kKeyPixel ? 0u : src[x];
        }
        view.fill(Qt::white);
        screen.fill(Qt::white);
    }

    static QImage Image(const Surface& s) {
        QImage image(s.width(), s.height(), QImage::Format_RGB32);
        for (int y = 0; y < s.height(); ++y)
            std::memcpy(image.scanLine(y), s.row(y), s.bytesPerRow());
        return image;
    }

    QImage paper;
    QImage ink;
    QImage view;
    QImage screen;
};

// Plain page-sized buffers for the floors: the same bytes moved with memcpy.
struct PlainPages {
    PlainPages(int width, int height, int count)
        : bytes(std::size_t(width) * std::size_t(height) * sizeof(Pixel)),
          pages(std::size_t(count)) {
        for (auto& p : pages) p.assign(bytes, 0x5A);
    }
    void Copy(int from, int to) {
        std::memcpy(pages[std::size_t(to)].data(), pages[std::size_t(from)].data(), bytes);
    }
    std::size_t bytes;
    std::vector<std::vector<unsigned char>> pages;
};
