// The ink history on a small page: steps hold the bounding rectangle of what changed, undo and
// redo put back exactly the pixels before and after, histories follow their pages when pages are
// deleted or moved, and the budget drops the program's oldest steps first.
#include "canvas/CInkHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/canvas/Page.h"

namespace {

constexpr Pixel kInk = ToPixel(RGB(0, 0, 0));

// Pixels of one surface, for comparing whole pages.
std::vector<Pixel> PixelsOf(const Surface& s) {
    return std::vector<Pixel>(s.data(), s.data() + std::size_t(s.width()) * s.height());
}

class CInkHistoryTest : public ::testing::Test {
  protected:
    // A change of the page's ink made by draw, recorded as the page's step.
    bool Change(CInkHistory& history, int page, const std::function<void(Surface&)>& draw) {
        history.BeginChange(*m_page.canvas);
        draw(m_page.Ink());
        return history.EndChange(page, *m_page.canvas);
    }
    // One ink pixel at (x, y): a step of one pixel, the same size wherever it is.
    bool Dot(CInkHistory& history, int page, int x, int y) {
        return Change(history, page, [=](Surface& ink) { ink.row(y)[x] = kInk; });
    }
    void Blank() { m_page.canvas->Clear(); }
    // The bytes a Dot's step holds, measured on a history of its own from a blank page.
    void MeasureDotStep(std::size_t* bytes) {
        Blank();
        CInkHistory probe;
        ASSERT_TRUE(Dot(probe, 0, 0, 0));
        *bytes = probe.GetBytes();
    }

    Page m_page{6, 4};
};

TEST_F(CInkHistoryTest, UndoAndRedoPutBackThePixelsOfTheChangedRectangle) {
    CInkHistory history;
    Blank();
    const auto blank = PixelsOf(m_page.Ink());
    ASSERT_TRUE(Change(history, 0, [](Surface& ink) {
        ink.row(1)[1] = kInk;
        ink.row(2)[4] = kInk;
    }));
    const auto drawn = PixelsOf(m_page.Ink());
    m_page.canvas->SetModified(false);

    EXPECT_EQ(history.Undo(0, *m_page.canvas), (CRect{1, 1, 5, 3}));
    EXPECT_EQ(PixelsOf(m_page.Ink()), blank);
    EXPECT_TRUE(m_page.canvas->IsModified());
    EXPECT_TRUE(history.Undo(0, *m_page.canvas).IsRectEmpty()) << "nothing before the start";
    EXPECT_EQ(PixelsOf(m_page.Ink()), blank);

    EXPECT_EQ(history.Redo(0, *m_page.canvas), (CRect{1, 1, 5, 3}));
    EXPECT_EQ(PixelsOf(m_page.Ink()), drawn);
    EXPECT_TRUE(history.Redo(0, *m_page.canvas).IsRectEmpty()) << "nothing after the last";
    EXPECT_EQ(PixelsOf(m_page.Ink()), drawn);
}

TEST_F(CInkHistoryTest, ANewChangeDropsWhatCouldBeRedoneAndAChangeOfNothingKeepsIt) {
    CInkHistory history;
    Blank();
    ASSERT_TRUE(Dot(history, 0, 0, 0));
    ASSERT_TRUE(Dot(history, 0, 1, 0));
    history.Undo(0, *m_page.canvas);
    EXPECT_FALSE(Change(history, 0, [](Surface&) {})) << "no pixel changed";
    EXPECT_TRUE(history.CanRedo(0));
    const std::size_t oneStep = history.GetBytes() / 2;

    ASSERT_TRUE(Dot(history, 0, 5, 3));
    EXPECT_FALSE(history.CanRedo(0));
    EXPECT_EQ(history.GetBytes(), 2 * oneStep) << "the dropped step's bytes are given back";
    history.Undo(0, *m_page.canvas);
    EXPECT_EQ(m_page.Ink().at(5, 3), kKeyPixel);
    EXPECT_EQ(m_page.Ink().at(1, 0), kKeyPixel);
    EXPECT_EQ(m_page.Ink().at(0, 0), kInk);
}

// Pages 0 to 3 each hold one step, a dot in column "page"; after the book's change, the step
// page i undoes tells which page's history it holds.
TEST_F(CInkHistoryTest, HistoriesFollowTheirPagesThroughDeletesAndMoves) {
    const struct {
        const char* what;
        std::function<void(CInkHistory&)> change;
        std::vector<int> holds;  // by place: the page whose step it has, -1 for none
    } cases[] = {
        {"delete the first", [](CInkHistory& h) { h.PageDeleted(0); }, {1, 2, 3, -1}},
        {"delete the second", [](CInkHistory& h) { h.PageDeleted(1); }, {0, 2, 3, -1}},
        {"delete the last", [](CInkHistory& h) { h.PageDeleted(3); }, {0, 1, 2, -1}},
        {"move the first to the end", [](CInkHistory& h) { h.PageMoved(0, 3); }, {1, 2, 3, 0}},
        {"move the last to the front", [](CInkHistory& h) { h.PageMoved(3, 0); }, {3, 0, 1, 2}},
        {"move the second to the third", [](CInkHistory& h) { h.PageMoved(1, 2); }, {0, 2, 1, 3}},
        {"move onto itself", [](CInkHistory& h) { h.PageMoved(2, 2); }, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CInkHistory history;
        for (int page = 0; page < 4; ++page) {
            Blank();
            ASSERT_TRUE(Dot(history, page, page, 0));
        }
        c.change(history);
        for (int place = 0; place < 4; ++place) {
            Blank();
            const CRect r = history.Undo(place, *m_page.canvas);
            if (c.holds[std::size_t(place)] < 0) {
                EXPECT_FALSE(history.CanRedo(place)) << place;
                EXPECT_TRUE(r.IsRectEmpty()) << place;
            } else {
                EXPECT_EQ(r.left, c.holds[std::size_t(place)]) << place;
            }
        }
    }
}

TEST_F(CInkHistoryTest, TheBudgetDropsTheProgramsOldestStepsFirst) {
    std::size_t step = 0;
    ASSERT_NO_FATAL_FAILURE(MeasureDotStep(&step));

    // Three steps fit. Page 0's first step is the oldest of the program and goes first, then
    // page 1's first.
    CInkHistory history(3 * step);
    Blank();
    ASSERT_TRUE(Dot(history, 0, 0, 0));
    ASSERT_TRUE(Dot(history, 1, 1, 0));
    ASSERT_TRUE(Dot(history, 0, 2, 0));
    EXPECT_EQ(history.GetBytes(), 3 * step);
    ASSERT_TRUE(Dot(history, 1, 3, 0));
    EXPECT_EQ(history.GetBytes(), 3 * step);
    ASSERT_TRUE(Dot(history, 1, 4, 0));
    EXPECT_LE(history.GetBytes(), history.GetBudget());

    EXPECT_EQ(history.Undo(0, *m_page.canvas).left, 2);
    EXPECT_FALSE(history.CanUndo(0)) << "page 0's first step went first";
    EXPECT_EQ(history.Undo(1, *m_page.canvas).left, 4);
    EXPECT_EQ(history.Undo(1, *m_page.canvas).left, 3);
    EXPECT_FALSE(history.CanUndo(1)) << "then page 1's first";
}

TEST_F(CInkHistoryTest, StepsThatCouldOnlyBeRedoneGoWithTheOldestTheyBuildOn) {
    std::size_t step = 0;
    ASSERT_NO_FATAL_FAILURE(MeasureDotStep(&step));

    CInkHistory history(3 * step);
    Blank();
    ASSERT_TRUE(Dot(history, 0, 0, 0));
    ASSERT_TRUE(Dot(history, 0, 1, 0));
    history.Undo(0, *m_page.canvas);
    history.Undo(0, *m_page.canvas);
    ASSERT_TRUE(Dot(history, 1, 2, 0));
    ASSERT_TRUE(Dot(history, 1, 3, 0));
    // Page 0's oldest step could only be redone: its later step would redo onto ink without it.
    EXPECT_FALSE(history.CanRedo(0));
    EXPECT_EQ(history.GetBytes(), 2 * step);
    EXPECT_TRUE(history.CanUndo(1));
}

TEST_F(CInkHistoryTest, AStepLargerThanTheWholeBudgetIsNotKept) {
    Blank();
    CInkHistory history(64);
    EXPECT_FALSE(Change(history, 0, [](Surface& ink) {
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x) ink.row(y)[x] = kInk;
    }));
    EXPECT_FALSE(history.CanUndo(0));
    EXPECT_EQ(history.GetBytes(), 0u);
}

// Many pages' steps coming and going: the bytes held always add up to what the steps hold, and
// the order of old steps does not grow past the steps kept.
TEST_F(CInkHistoryTest, BytesStayTheStepsBytesThroughManyChanges) {
    std::size_t step = 0;
    ASSERT_NO_FATAL_FAILURE(MeasureDotStep(&step));
    CInkHistory history(10 * step);
    for (int i = 0; i < 2000; ++i) {
        Blank();
        ASSERT_TRUE(Dot(history, i % 7, i % 6, (i / 6) % 4));
        if (i % 3 == 0) history.Undo(i % 7, *m_page.canvas);
        if (i % 11 == 0) history.PageDeleted(i % 5);
        ASSERT_LE(history.GetBytes(), 10 * step) << i;
        ASSERT_EQ(history.GetBytes() % step, 0u) << i;
    }
}

}  // namespace
