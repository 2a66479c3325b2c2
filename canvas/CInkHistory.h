// Undo and redo of the pages' ink while the program runs. A step is one change of a page's ink
// layer (a stroke of the pen or the eraser, a drag of the hand, a clear, a revert): the pixels of
// the rectangle that bounds what changed, as they were before and after. Each page has its own
// history, which goes with the page when pages are deleted or moved; all of them share one
// budget of bytes, and the oldest steps of the program go first when it is passed. Nothing of it
// is ever written to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

class CInkCanvas;

class CInkHistory {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;

    explicit CInkHistory(std::size_t budgetBytes = kDefaultBudget);

    // Before a change of the canvas's ink: a copy of the ink layer as it is, in one buffer the
    // history keeps for every change (one page, not counted in the budget).
    void BeginChange(const CInkCanvas& canvas);
    // After it: the pixels that differ from that copy, in their bounding rectangle, become the
    // page's newest step, and the steps that could be redone are dropped. A change that changed
    // no pixel leaves the history as it was. Returns whether a step was kept.
    bool EndChange(int page, const CInkCanvas& canvas);

    // Puts the ink of the page's last step back as it was before it, or brings back the step
    // undone last, and marks the canvas modified. Returns the rectangle of ink that changed,
    // empty when there was nothing to undo or redo.
    CRect Undo(int page, CInkCanvas& canvas);
    CRect Redo(int page, CInkCanvas& canvas);
    bool CanUndo(int page) const;
    bool CanRedo(int page) const;

    // The book's pages change their places: a deleted page's history goes with it and the pages
    // after it move up one; a moved page takes its history to its new place.
    void PageDeleted(int page);
    void PageMoved(int from, int to);

    // What the steps hold now, in bytes of memory: pixels and bookkeeping.
    std::size_t GetBytes() const { return m_bytes; }
    std::size_t GetBudget() const { return m_budget; }

  private:
    struct Step {
        std::uint64_t seq;
        CRect rect;
        std::vector<Pixel> before;
        std::vector<Pixel> after;
        std::size_t Bytes() const;
    };
    struct PageSteps {
        std::deque<Step> steps;
        std::size_t done = 0;  // steps[0, done) can be undone, the rest redone
    };

    PageSteps* Find(int page);
    const PageSteps* Find(int page) const;
    // Drops the page's steps from index first on; the page stays, even without steps.
    void DropFrom(PageSteps& steps, std::size_t first);
    void DropPage(std::uint64_t id);
    // Drops the program's oldest steps until the budget holds them all.
    void KeepToBudget();
    void Compact();

    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::uint64_t m_nextSeq = 0;
    std::uint64_t m_nextId = 0;
    std::size_t m_liveSteps = 0;
    // The pages that have steps, by their place in the book, and their steps by page id, so
    // that pages change places without their steps moving.
    std::map<int, std::uint64_t> m_idOfPage;
    std::unordered_map<std::uint64_t, PageSteps> m_pages;
    // Every step kept, oldest first, as (page id, step): some may have gone since.
    std::deque<std::pair<std::uint64_t, std::uint64_t>> m_order;
    Surface m_before{0, 0};
    bool m_changing = false;
};
