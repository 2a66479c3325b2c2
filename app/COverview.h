// The page overview: the book's pages as one-third pictures in a grid of 3 x 3 cells over the
// page area, on the page's own paper, scrolled by rows. One page carries the mark (a frame around
// its cell), which opens when the user asks; each cell's number sits in the corner of its picture
// with the least ink. It knows nothing of windows: the note window feeds it keys and stylus
// points and has it draw on the window's screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas/CPaper.h"
#include "platform/gdi/CDC.h"
#include "store/CNoteBook.h"
#include "store/COverviewPictures.h"

class COverview {
  public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 3;  // rows on view

    // Book and paper are borrowed and must outlive the overview; the book's current page must not
    // change while it is shown. The mark starts on the current page, whose row is on view (the
    // middle one where the book allows).
    COverview(CNoteBook& book, CPaper& paper, int width, int height);
    virtual ~COverview() = default;

    int GetCount() const { return m_nCount; }
    int GetMark() const { return m_nMark; }
    int GetTopRow() const { return m_nTopRow; }
    int GetRowCount() const { return m_nRowCount; }
    // A third of the page each way, rounded down.
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    // The cell of a page on view; empty when it is not on view.
    CRect CellRect(int page) const;
    // The page whose cell holds the point, or -1.
    int PageAt(CPoint point) const;

    // Each returns whether what the overview shows changed.
    // The arrow keys: the mark a column or a row on, kept inside the book (a row down from a row
    // with no page under the mark goes to the last page), and its row brought into view.
    bool MoveMark(int columns, int rows);
    // Home and End: the mark on the page, its row brought into view.
    bool SetMark(int page);
    // The wheel and the hand: the rows on view, the mark where it is.
    bool Scroll(int rows);
    // Page Up and Page Down: the view and the mark a screen of rows on.
    bool ScrollScreens(int screens);

    // The hand's drag: the rows follow the stylus, one for every cell height it travels. A drag
    // that did not begin on the overview moves nothing.
    void BeginDrag(CPoint point);
    bool DragTo(CPoint point);
    // The page a tap opens: the stylus went down and up on the same page's cell and scrolled
    // nothing; -1 otherwise.
    int EndDrag(CPoint point);

    // The whole page area: the paper, every picture on view keyed over it (a cell with a cross
    // where a page cannot be shown), the numbers, and the mark.
    void Draw(CDC* target);

    COverviewPictures& GetPictures() { return m_pictures; }

  private:
    int RowOf(int page) const { return page / kColumns; }
    int LastTopRow() const;
    bool SetTopRow(long long row);
    void ShowMarkedRow();
    void MakeDigits(CDC* target);
    void DrawNumber(CDC* target, int page, const CRect& cell, const Surface* picture);
    void DrawCross(CDC* target, const CRect& cell);
    void DrawMark(CDC* target, const CRect& cell);

    CPaper& m_paper;
    COverviewPictures m_pictures;
    int m_nWidth;
    int m_nHeight;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nCount;
    int m_nRowCount;
    int m_nMark;
    int m_nTopRow = 0;
    CPoint m_ptDown;
    int m_nDownTopRow = 0;
    bool m_bDragging = false;
    bool m_bScrolled = false;
    // The digits '0' to '9' in the numbers' type, black on white, set at the first number drawn.
    std::vector<std::unique_ptr<Surface>> m_digits;
};
