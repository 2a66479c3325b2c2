// The one-third pictures the page overview shows, kept for the pages it shows last. Each page
// file is read only when its page first comes into view and at most once while its picture is
// kept; the page being written is taken from the canvas, unsaved ink and all. However many pages
// the book holds, no more than a few screens of pictures are kept.
#pragma once

#include <memory>
#include <vector>

#include "platform/files/CFile.h"
#include "platform/gdi/Dib24.h"
#include "platform/gdi/Surface.h"
#include "store/CNoteBook.h"

class COverviewPictures {
  public:
    // Three screens of the 3 x 3 grid: a row scrolled back into view is still there.
    static constexpr int kCapacity = 27;

    // The book is borrowed and must outlive the pictures; its current page must not change while
    // they are kept, since that page's picture is the canvas's.
    explicit COverviewPictures(CNoteBook& book, int capacity = kCapacity);
    virtual ~COverviewPictures() = default;

    // Page n's picture, the key colour where there is no ink, as the page would show if it were
    // opened (a file of the other orientation turned, one too large cropped). Null when n is no
    // page of the book or its file is missing, damaged or of a newer version. The picture stays
    // valid until the next call.
    Surface* Picture(int n);

    // How many times a page file was opened for a picture, and how many pictures are kept.
    long long GetReads() const { return m_nReads; }
    int GetKept() const { return int(m_kept.size()); }

  private:
    // Page n's picture from its file; spare, when given, is a picture no longer kept whose pixels
    // may be written over.
    std::unique_ptr<Surface> ReadPicture(int n, std::unique_ptr<Surface> spare);
    // A file of another size or orientation, fitted to the page as opening it would fit it.
    std::unique_ptr<Surface> FitAndReduce(CFile& file, unsigned long long bytes);

    struct Kept {
        int page;
        std::unique_ptr<Surface> picture;  // null: the page cannot be shown
        unsigned long long used;
    };

    CNoteBook& m_book;
    int m_nCapacity;
    std::vector<Kept> m_kept;
    unsigned long long m_nClock = 0;
    long long m_nReads = 0;
    // A page-sized ink layer that page files of another size are read into, and the stored rows
    // of one of the page's size, each made at its first read and kept for the next.
    std::unique_ptr<Surface> m_pScratch;
    std::unique_ptr<Dib24> m_pStored;
};
