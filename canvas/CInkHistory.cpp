// The rectangle of a change is found by comparing the ink with the copy taken before it, row by
// row, so that a step holds what changed whatever drew it; a row that did not change costs one
// comparison of its bytes.
#include "canvas/CInkHistory.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "canvas/CInkCanvas.h"

namespace {

// Keeps undo and redo steps for each page as before and after pixels of one rectangle, within a
// byte budget shared by all pages. BeginChange copies the ink, the caller draws, and EndChange
// turns the difference into a Step; Undo and Redo paste one side of it back. Callers name pages by
// index, but steps hang on a lasting id, so moving a page only rewrites m_idOfPage. m_order holds
// the steps of all pages by age, which lets KeepToBudget drop the oldest first.
const Surface* InkOf(const CInkCanvas& canvas) {
    CDC* dc = const_cast<CInkCanvas&>(canvas).GetInkDC();
    return dc ? dc->GetSurface() : nullptr;
}

Surface* InkOf(CInkCanvas& canvas) {
    CDC* dc = canvas.GetInkDC();
    return dc ? dc->GetSurface() : nullptr;
}

// The bounding rectangle of the pixels in which a and b (of one size) differ.
CRect Difference(const Surface& a, const Surface& b) {
    // Starts inside out, so the first differing row sets every edge and equal surfaces leave it
    // empty.
    CRect r{a.width(), a.height(), 0, 0};
    for (int y = 0; y < a.height(); ++y) {
        const Pixel* pa = a.row(y);
        const Pixel* pb = b.row(y);
        if (std::memcmp(pa, pb, a.bytesPerRow()) == 0) continue;
        // Neither scan checks the row's bounds: both rely on the comparison above having found a
        // difference.
        int first = 0;
        while (pa[first] == pb[first]) ++first;
        int last = a.width() - 1;
        while (pa[last] == pb[last]) --last;
        r.left = std::min(r.left, first);
        // Right and bottom are exclusive: pixels 3 to 5 differing give left 3, right 6, width 3.
        r.right = std::max(r.right, last + 1);
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
    }
    return r.IsRectEmpty() ? CRect{} : r;
}

std::vector<Pixel> Cut(const Surface& s, const CRect& r) {
    std::vector<Pixel> out(std::size_t(r.Width()) * std::size_t(r.Height()));
    Pixel* to = out.data();
    for (int y = r.top; y < r.bottom; ++y, to += r.Width())
        std::memcpy(to, s.row(y) + r.left, std::size_t(r.Width()) * sizeof(Pixel));
    return out;
}

void Paste(Surface& s, const CRect& r, const std::vector<Pixel>& pixels) {
    const Pixel* from = pixels.data();
    for (int y = r.top; y < r.bottom; ++y, from += r.Width())
        std::memcpy(s.row(y) + r.left, from, std::size_t(r.Width()) * sizeof(Pixel));
}

bool Fits(const Surface& s, const CRect& r) {
    return r.left >= 0 && r.top >= 0 && r.right <= s.width() && r.bottom <= s.height();
}

}  // namespace

std::size_t CInkHistory::Step::Bytes() const {
    // Capacity counts the memory really held, and the pair is the step's entry in m_order. Moving
    // a Step keeps its capacities, so removal subtracts exactly what EndChange added.
    return sizeof(Step) + sizeof(std::pair<std::uint64_t, std::uint64_t>) +
           (before.capacity() + after.capacity()) * sizeof(Pixel);
}

CInkHistory::CInkHistory(std::size_t budgetBytes) : m_budget(budgetBytes) {}

CInkHistory::PageSteps* CInkHistory::Find(int page) {
    const auto id = m_idOfPage.find(page);
    return id == m_idOfPage.end() ? nullptr : &m_pages.at(id->second);
}

const CInkHistory::PageSteps* CInkHistory::Find(int page) const {
    const auto id = m_idOfPage.find(page);
    return id == m_idOfPage.end() ? nullptr : &m_pages.at(id->second);
}

void CInkHistory::BeginChange(const CInkCanvas& canvas) {
    const Surface* ink = InkOf(canvas);
    m_changing = ink != nullptr;
    if (!m_changing) return;
    // The copy's surface is kept from change to change and made again only for another page size.
    if (m_before.width() != ink->width() || m_before.height() != ink->height())
        m_before = Surface(ink->width(), ink->height());
    std::memcpy(m_before.data(), ink->data(), ink->bytesPerRow() * std::size_t(ink->height()));
}

bool CInkHistory::EndChange(int page, const CInkCanvas& canvas) {
    const Surface* ink = InkOf(canvas);
    // The flag is cleared on every path, so a second EndChange without a new BeginChange records
    // nothing.
    if (!std::exchange(m_changing, false) || ink == nullptr || ink->width() != m_before.width() ||
        ink->height() != m_before.height())
        return false;
    const CRect rect = Difference(m_before, *ink);
    if (rect.IsRectEmpty()) return false;

    // Ids are never reused, so an entry left in m_order cannot match a later page.
    auto [at, added] = m_idOfPage.try_emplace(page, m_nextId);
    if (added) ++m_nextId;
    const std::uint64_t id = at->second;
    PageSteps& steps = m_pages[id];
    // A new change ends what could be redone: with 5 steps and done at 3, the last two go.
    DropFrom(steps, steps.done);
    Step step{m_nextSeq++, rect, Cut(m_before, rect), Cut(*ink, rect)};
    m_bytes += step.Bytes();
    m_order.emplace_back(id, step.seq);
    steps.steps.push_back(std::move(step));
    steps.done = steps.steps.size();
    ++m_liveSteps;
    KeepToBudget();
    Compact();
    // A step larger than the whole budget is dropped at once together with its page, and the
    // answer is then false. The reference steps may dangle by now, hence the fresh lookup.
    return Find(page) != nullptr;
}

CRect CInkHistory::Undo(int page, CInkCanvas& canvas) {
    PageSteps* steps = Find(page);
    Surface* ink = InkOf(canvas);
    if (steps == nullptr || steps->done == 0 || ink == nullptr) return {};
    // Steps below done are in the ink, those from done on can be redone. With done at 2, steps[1]
    // is taken back and done becomes 1. Only the ink layer changes; the returned rectangle tells
    // the caller what to show again.
    const Step& step = steps->steps[steps->done - 1];
    if (!Fits(*ink, step.rect)) return {};
    Paste(*ink, step.rect, step.before);
    --steps->done;
    canvas.SetModified(true);
    return step.rect;
}

CRect CInkHistory::Redo(int page, CInkCanvas& canvas) {
    PageSteps* steps = Find(page);
    Surface* ink = InkOf(canvas);
    if (steps == nullptr || steps->done == steps->steps.size() || ink == nullptr) return {};
    const Step& step = steps->steps[steps->done];
    if (!Fits(*ink, step.rect)) return {};
    Paste(*ink, step.rect, step.after);
    ++steps->done;
    canvas.SetModified(true);
    return step.rect;
}

bool CInkHistory::CanUndo(int page) const {
    const PageSteps* steps = Find(page);
    return steps != nullptr && steps->done > 0;
}

bool CInkHistory::CanRedo(int page) const {
    const PageSteps* steps = Find(page);
    return steps != nullptr && steps->done < steps->steps.size();
}

void CInkHistory::DropFrom(PageSteps& steps, std::size_t first) {
    while (steps.steps.size() > first) {
        m_bytes -= steps.steps.back().Bytes();
        steps.steps.pop_back();
        --m_liveSteps;
    }
    // Keeps done within the shortened list.
    steps.done = std::min(steps.done, first);
}

void CInkHistory::DropPage(std::uint64_t id) {
    const auto page = m_pages.find(id);
    if (page == m_pages.end()) return;
    for (const Step& step : page->second.steps) m_bytes -= step.Bytes();
    m_liveSteps -= page->second.steps.size();
    m_pages.erase(page);
    // The map is keyed by index, so the id has to be searched for; it belongs to one index at
    // most.
    for (auto it = m_idOfPage.begin(); it != m_idOfPage.end(); ++it)
        if (it->second == id) {
            m_idOfPage.erase(it);
            break;
        }
    Compact();
}

// The oldest step of a page is the front of its list. Where that step could only be redone, the
// page's later steps build on it and go with it.
void CInkHistory::KeepToBudget() {
    while (m_bytes > m_budget && !m_order.empty()) {
        // Copied rather than referenced: pop_front destroys the entry, and DropPage may rebuild
        // m_order through Compact.
        const auto [id, seq] = m_order.front();
        m_order.pop_front();
        const auto page = m_pages.find(id);
        // The entry's step is already gone, since a live step met here is the oldest of its page.
        if (page == m_pages.end() || page->second.steps.empty() ||
            page->second.steps.front().seq != seq)
            continue;
        PageSteps& steps = page->second;
        if (steps.done == 0) {
            DropPage(id);
            continue;
        }
        m_bytes -= steps.steps.front().Bytes();
        steps.steps.pop_front();
        --steps.done;
        --m_liveSteps;
        if (steps.steps.empty()) DropPage(id);
    }
}

// Steps that went with their page or with a new change leave their place in the order behind;
// once those outnumber the steps kept, the order is made again of the live ones alone.
void CInkHistory::Compact() {
    // With 10 live steps the rebuild waits for 85 entries; the constant spares short histories
    // frequent rebuilds.
    if (m_order.size() <= 2 * m_liveSteps + 64) return;
    std::unordered_set<std::uint64_t> live;
    for (const auto& [id, page] : m_pages)
        for (const Step& step : page.steps) live.insert(step.seq);
    std::deque<std::pair<std::uint64_t, std::uint64_t>> kept;
    for (const auto& entry : m_order)
        if (live.count(entry.second) != 0) kept.push_back(entry);
    m_order.swap(kept);
}

void CInkHistory::PageDeleted(int page) {
    // Dropping the page first frees its index for the next one: after deleting 3, pages 2, 3 and 5
    // become 2 and 4.
    if (const auto at = m_idOfPage.find(page); at != m_idOfPage.end()) DropPage(at->second);
    std::map<int, std::uint64_t> moved;
    for (const auto& [index, id] : m_idOfPage) moved.emplace(index > page ? index - 1 : index, id);
    m_idOfPage.swap(moved);
}

void CInkHistory::PageMoved(int from, int to) {
    if (from == to) return;
    std::map<int, std::uint64_t> moved;
    for (const auto& [index, id] : m_idOfPage) {
        int place = index;
        if (index == from)
            place = to;
        else if (from < to && index > from && index <= to)
            place = index - 1;
        else if (to < from && index >= to && index < from)
            place = index + 1;
        // Places never collide, because the move only permutes indexes: from 1 to 3, page 1
        // becomes 3, 2 becomes 1 and 3 becomes 2.
        moved.emplace(place, id);
    }
    m_idOfPage.swap(moved);
}
