// The overview's grid: where each page's cell lies, how the mark and the rows move, and the
// drawing of the page area: paper, pictures, numbers and the mark.
#include "app/COverview.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/gdi/CSelectGuard.h"

namespace {

// Turns a page index into a cell and back through one piece of scroll state, the top row, and
// paints the cells from it. Keys, wheel and drag all end in SetTopRow, the one function that
// assigns the top row and keeps it in range; SetMark holds the mark inside the book, then brings
// its row into view. These movers draw nothing and only report a change, so the caller must call
// Draw. A drag runs BeginDrag, DragTo, EndDrag, and the last tells a tap from a scroll.
constexpr COLORREF kCrossColor = RGB(128, 128, 128);
// The cross of a page that cannot be shown stands this far inside its cell.
constexpr int kCrossInset = 6;

LOGFONT NumberFont() {
    LOGFONT lf;
    lf.lfHeight = 11;
    lf.lfPitchAndFamily = FF_SWISS;
    lf.lfFaceName = u"Tahoma";
    return lf;
}

// A null picture counts as no ink, and the parts of the box outside the picture are skipped rather
// than read.
int InkIn(const Surface* picture, int left, int top, int right, int bottom) {
    if (picture == nullptr) return 0;
    int ink = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, picture->height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, picture->width()); ++x)
            if (picture->at(x, y) != kKeyPixel) ++ink;
    return ink;
}

}  // namespace

// The count is at least 1 even for an empty book, which keeps the clamps to m_nCount - 1 valid. A
// partly filled last row counts as a row: 7 pages give 7 / 3 = 2 full rows and one more. Row count
// and mark are computed from m_nCount, so that member must stay declared before them.
COverview::COverview(CNoteBook& book, CPaper& paper, int width, int height)
    : m_paper(paper),
      m_pictures(book),
      m_nWidth(width),
      m_nHeight(height),
      m_nCellWidth(std::max(width, 0) / 3),
      m_nCellHeight(std::max(height, 0) / 3),
      m_nCount(std::max(book.GetCount(), 1)),
      m_nRowCount(m_nCount / kColumns + (m_nCount % kColumns != 0 ? 1 : 0)),
      m_nMark(std::clamp(book.GetCurrent(), 0, m_nCount - 1)) {
    // Asking for the row above the mark's puts the mark in the middle row; for page 0 the request
    // is row -1, which SetTopRow raises to 0.
    SetTopRow(RowOf(m_nMark) - 1LL);
}

// The last row then sits at the bottom of the view: 7 rows give 4, showing rows 4 to 6. With three
// rows or fewer it is 0 and nothing scrolls.
int COverview::LastTopRow() const {
    return std::max(m_nRowCount - kRows, 0);
}

// The row comes in as long long so that callers can add large steps without overflow; it is
// clamped before it is narrowed to int.
bool COverview::SetTopRow(long long row) {
    const int top = int(std::clamp<long long>(row, 0, LastTopRow()));
    const bool changed = top != m_nTopRow;
    m_nTopRow = top;
    return changed;
}

// Scrolls no further than needed: with rows 2 to 4 on view, a mark in row 5 makes the top row 3,
// and a mark in row 1 makes it 1.
void COverview::ShowMarkedRow() {
    const int row = RowOf(m_nMark);
    if (row < m_nTopRow) SetTopRow(row);
    if (row >= m_nTopRow + kRows) SetTopRow(row - (kRows - 1LL));
}

CRect COverview::CellRect(int page) const {
    if (page < 0 || page >= m_nCount) return {};
    const int row = RowOf(page) - m_nTopRow;
    if (row < 0 || row >= kRows) return {};
    const int left = (page % kColumns) * m_nCellWidth;
    const int top = row * m_nCellHeight;
    return {left, top, left + m_nCellWidth, top + m_nCellHeight};
}

int COverview::PageAt(CPoint point) const {
    // Integer division rounds towards zero, so without the sign tests a point just left of or
    // above the grid would count as column or row 0.
    if (point.x < 0 || point.y < 0 || m_nCellWidth == 0 || m_nCellHeight == 0) return -1;
    const int column = point.x / m_nCellWidth;
    const int row = point.y / m_nCellHeight;
    // Cells are rounded down, so a strip may be left over: a width of 320 gives cells of 106, and
    // x = 318 falls in column 3, which holds no page.
    if (column >= kColumns || row >= kRows) return -1;
    const long long page = (static_cast<long long>(m_nTopRow) + row) * kColumns + column;
    return page < m_nCount ? int(page) : -1;
}

bool COverview::MoveMark(int columns, int rows) {
    const int last = m_nCount - 1;
    long long target = m_nMark + columns + (long long)rows * kColumns;
    // With 8 pages, down from page 5 aims at 8, past the last page 7; page 7 lies in a lower row,
    // so the mark goes there. Down from page 7 stays put, as no row follows.
    if (rows > 0 && target > last) target = RowOf(last) > RowOf(m_nMark) ? last : m_nMark;
    if (rows < 0 && target < 0) target = m_nMark;
    return SetMark(int(std::clamp<long long>(target, 0, last)));
}

bool COverview::SetMark(int page) {
    const int mark = std::clamp(page, 0, m_nCount - 1);
    const int top = m_nTopRow;
    const bool changed = mark != m_nMark;
    m_nMark = mark;
    ShowMarkedRow();
    return changed || top != m_nTopRow;
}

bool COverview::Scroll(int rows) {
    return SetTopRow((long long)m_nTopRow + rows);
}

// The view moves first and the mark follows by the same nine pages a screen, so it keeps its place
// in the view unless an end of the book stops one of them; SetMark then scrolls if the mark fell
// outside.
bool COverview::ScrollScreens(int screens) {
    const bool scrolled = SetTopRow(m_nTopRow + (long long)screens * kRows);
    const long long mark = m_nMark + (long long)screens * kRows * kColumns;
    const int top = m_nTopRow;
    const bool marked = SetMark(int(std::clamp<long long>(mark, 0, m_nCount - 1)));
    return scrolled || marked || top != m_nTopRow;
}

void COverview::BeginDrag(CPoint point) {
    m_ptDown = point;
    m_nDownTopRow = m_nTopRow;
    m_bDragging = true;
    m_bScrolled = false;
}

bool COverview::DragTo(CPoint point) {
    if (!m_bDragging || m_nCellHeight == 0) return false;
    // Up the page shows the rows below, as if the stylus pushed the sheet.
    const int rows = (m_ptDown.y - point.y) / m_nCellHeight;
    // Rows are counted from where the drag began, not from the last move, so short moves add up:
    // with cells 80 high, 170 up in total gives two rows.
    const bool changed = SetTopRow((long long)m_nDownTopRow + rows);
    m_bScrolled = m_bScrolled || changed;
    return changed;
}

// The drag is over whatever the result. One scroll during it rules out a tap, even if the stylus
// came back to where it started.
int COverview::EndDrag(CPoint point) {
    if (!std::exchange(m_bDragging, false) || m_bScrolled) return -1;
    const int page = PageAt(m_ptDown);
    return page >= 0 && PageAt(point) == page ? page : -1;
}

void COverview::Draw(CDC* target) {
    {
        CDC paper(*m_paper.GetBitmap()->surface());
        target->BitBlt(0, 0, m_nWidth, m_nHeight, &paper, 0, 0, SRCCOPY);
    }
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const long long page = (static_cast<long long>(m_nTopRow) + row) * kColumns + column;
            if (page >= m_nCount) continue;
            const CRect cell = CellRect(int(page));
            // Used before the next picture is asked for, which may let it go.
            Surface* picture = m_pictures.Picture(int(page));
            if (picture != nullptr) {
                CDC source(*picture);
                target->KeyBlt(cell.left, cell.top, cell.Width(), cell.Height(), &source, 0, 0);
            } else {
                DrawCross(target, cell);
            }
            DrawNumber(target, int(page), cell, picture);
        }
    // Drawn last, because a number box in a corner of the cell would otherwise cover part of the
    // frame.
    const CRect marked = CellRect(m_nMark);
    if (!marked.IsRectEmpty()) DrawMark(target, marked);
}

// Digits are added in order from 0 to 9, so DrawNumber can use a digit's value as its index.
void COverview::MakeDigits(CDC* target) {
    CFont font(NumberFont());
    for (int d = 0; d < 10; ++d) {
        const std::u16string text(1, char16_t(u'0' + d));
        CSize extent;
        {
            const CSelectGuard selectFont(*target, &font);
            extent = target->GetTextExtent(text);
        }
        auto digit = std::make_unique<Surface>(extent.cx, extent.cy);
        CDC dc(*digit);
        const CSelectGuard selectFont(dc, &font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.DrawText(text, {0, 0, extent.cx, extent.cy}, DT_CENTER | DT_TOP | DT_NOCLIP);
        m_digits.push_back(std::move(digit));
    }
}

void COverview::DrawNumber(CDC* target, int page, const CRect& cell, const Surface* picture) {
    if (m_digits.empty()) MakeDigits(target);
    const std::string digits = std::to_string(page + 1LL);
    int textWidth = 0;
    int textHeight = 0;
    for (const char d : digits) {
        textWidth += m_digits[std::size_t(d - '0')]->width();
        textHeight = std::max(textHeight, m_digits[std::size_t(d - '0')]->height());
    }
    const int width = std::min(textWidth + 4, cell.Width());
    const int height = std::min(textHeight + 2, cell.Height());

    // The corners in the order of the page number's corner codes; the first with the least ink.
    const CPoint corners[] = {{0, 0},
                              {cell.Width() - width, 0},
                              {0, cell.Height() - height},
                              {cell.Width() - width, cell.Height() - height}};
    // Only a strictly smaller count moves the box, so ties keep the earlier corner, and a page
    // without a picture has its number at the top left.
    CPoint at = corners[0];
    int least = InkIn(picture, at.x, at.y, at.x + width, at.y + height);
    for (const CPoint& corner : corners) {
        const int ink = InkIn(picture, corner.x, corner.y, corner.x + width, corner.y + height);
        if (ink < least) least = ink, at = corner;
    }

    // A white box with a black outline and the number in black, as the page's number box; the
    // digits set once each, since every scroll draws every number again.
    const CRect box{cell.left + at.x, cell.top + at.y, cell.left + at.x + width,
                    cell.top + at.y + height};
    {
        const CSelectGuard pen(*target, CPen::BlackPen());
        const CSelectGuard brush(*target, CBrush::WhiteBrush());
        target->Rectangle(box.left, box.top, box.right, box.bottom);
    }
    int x = box.left + 2;
    for (const char d : digits) {
        Surface& digit = *m_digits[std::size_t(d - '0')];
        CDC source(digit);
        // In a cell too narrow for the whole number the digits are cut before the box's right
        // outline; a digit with no room left is skipped.
        const int cx = std::min(digit.width(), box.right - 1 - x);
        if (cx > 0)
            target->BitBlt(x, box.top + 1, cx, std::min(digit.height(), height - 2), &source, 0, 0,
                           SRCCOPY);
        x += digit.width();
    }
}

void COverview::DrawCross(CDC* target, const CRect& cell) {
    CPen pen(PS_SOLID, 1, kCrossColor);
    const CSelectGuard selectPen(*target, &pen);
    const int left = cell.left + kCrossInset, top = cell.top + kCrossInset;
    const int right = cell.right - kCrossInset, bottom = cell.bottom - kCrossInset;
    if (right <= left || bottom <= top) return;
    target->MoveTo(left, top);
    target->LineTo(right, bottom);
    // LineTo leaves out its end point, so this diagonal starts at right - 1 and aims at left - 1
    // to cover the same columns as the first.
    target->MoveTo(right - 1, top);
    target->LineTo(left - 1, bottom);
}

void COverview::DrawMark(CDC* target, const CRect& cell) {
    const CSelectGuard pen(*target, CPen::BlackPen());
    const CSelectGuard brush(*target, CBrush::NullBrush());
    target->Rectangle(cell.left, cell.top, cell.right, cell.bottom);
    target->Rectangle(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
}
