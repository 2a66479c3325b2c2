// The overview's pictures: the current page's from the canvas, the others read from their files
// through the page file reader, a page of the page's size reduced from its stored rows and any
// other fitted into a scratch ink layer first; the least recently shown picture makes room for a
// new one.
#include "store/COverviewPictures.h"

#include <algorithm>
#include <new>

#include "canvas/InkReduction.h"
#include "platform/files/CFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Dib24.h"
#include "store/CPageFile.h"

COverviewPictures::COverviewPictures(CNoteBook& book, int capacity)
    : m_book(book), m_nCapacity(std::max(capacity, 1)) {
    m_kept.reserve(std::size_t(m_nCapacity));
}

Surface* COverviewPictures::Picture(int n) {
    if (n < 0 || n >= m_book.GetCount()) return nullptr;
    ++m_nClock;
    for (Kept& kept : m_kept)
        if (kept.page == n) {
            kept.used = m_nClock;
            return kept.picture.get();
        }

    // The least recently shown picture makes room, and its pixels are used again for the new one.
    std::unique_ptr<Surface> spare;
    if (int(m_kept.size()) == m_nCapacity) {
        const auto oldest =
            std::min_element(m_kept.begin(), m_kept.end(),
                             [](const Kept& a, const Kept& b) { return a.used < b.used; });
        spare = std::move(oldest->picture);
        m_kept.erase(oldest);
    }
    std::unique_ptr<Surface> picture;
    if (n == m_book.GetCurrent()) {
        picture =
            std::make_unique<Surface>(ReduceInk(*m_book.GetCanvas()->GetInkDC()->GetSurface()));
    } else {
        picture = ReadPicture(n, std::move(spare));
    }
    m_kept.push_back({n, std::move(picture), m_nClock});
    return m_kept.back().picture.get();
}

std::unique_ptr<Surface> COverviewPictures::ReadPicture(int n, std::unique_ptr<Surface> spare) {
    ++m_nReads;
    CFile file;
    if (!file.Open(m_book.PageFileName(n), CFile::modeRead | CFile::typeBinary)) return nullptr;
    const CInkCanvas& canvas = *m_book.GetCanvas();
    const int width = canvas.GetWidth();
    const int height = canvas.GetHeight();
    try {
        // The length of the file opened, not of whatever the name leads to by the time it is
        // looked up again.
        const auto bytes = static_cast<unsigned long long>(file.Seek(0, CFile::end));
        file.Seek(0, CFile::begin);
        // A file of the page's own size, as every page the program writes: its stored rows are
        // read into the one buffer kept for them and reduced as they are, without the page's
        // surface, into the pixels of the picture that made room where it had them.
        if (bytes == CPageFile::kHeaderSize + 3ull * unsigned(width) * unsigned(height)) {
            CPageFile::FileSource source(file, bytes);
            int rows = 0;
            int columns = 0;
            if (CPageFile::ReadHeader(source, rows, columns) != CPageFile::Result::loaded)
                return nullptr;
            if (rows == height && columns == width) {
                if (!m_pStored) {
                    // Refused when it cannot be had, as the page file's readers refuse a picture.
                    try {
                        m_pStored = std::make_unique<Dib24>(Dib24::ForOverwrite(width, height));
                    } catch (const std::bad_alloc&) {
                        return nullptr;
                    }
                }
                if (source.Read(m_pStored->bits(), unsigned(m_pStored->size())) < m_pStored->size())
                    return nullptr;
                const CSize size = ReducedSize(width, height);
                if (!spare || spare->width() != size.cx || spare->height() != size.cy)
                    spare = std::make_unique<Surface>(size.cx, size.cy);
                ReduceStoredInk(*m_pStored, *spare);
                return spare;
            }
            // The same bytes in the other orientation: fitted below, as any other file.
            file.Seek(0, CFile::begin);
        }
        return FitAndReduce(file, bytes);
    } catch (const CFileException&) {
        return nullptr;
    }
}

std::unique_ptr<Surface> COverviewPictures::FitAndReduce(CFile& file, unsigned long long bytes) {
    const CInkCanvas& canvas = *m_book.GetCanvas();
    if (!m_pScratch) m_pScratch = std::make_unique<Surface>(canvas.GetWidth(), canvas.GetHeight());
    // Where a smaller picture leaves the page uncovered there is no ink, not the last page's.
    std::fill(
        m_pScratch->data(),
        m_pScratch->data() + std::size_t(m_pScratch->width()) * std::size_t(m_pScratch->height()),
        kKeyPixel);
    CDC scratch(*m_pScratch);
    BITMAP info;
    info.bmWidth = m_pScratch->width();
    info.bmHeight = m_pScratch->height();
    info.bmWidthBytes = LONG(m_pScratch->bytesPerRow());
    CPageFile::FileSource source(file, bytes);
    const CPageFile::Result result = CPageFile::ReadPageFile(source, &scratch, info);
    if (result == CPageFile::Result::newer || result == CPageFile::Result::damaged) return nullptr;
    return std::make_unique<Surface>(ReduceInk(*m_pScratch));
}
