// The one-third picture of a page's ink: every block with ink shows ink, the ink covering most of a
// block wins, a block without ink stays the key colour, and the pixels a third leaves over at the
// right and bottom edges count with the last blocks.
#include "canvas/InkReduction.h"

#include "platform/gdi/Dib24.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pictures as rows of letters: '.' no ink (the key colour), 'a', 'b', 'c' three inks.
Pixel Colour(char c) {
    switch (c) {
        case 'a':
            return ToPixel(RGB(0, 0, 0));
        case 'b':
            return ToPixel(RGB(255, 0, 0));
        case 'c':
            return ToPixel(RGB(0, 128, 0));
        default:
            return kKeyPixel;
    }
}

char Letter(Pixel p) {
    for (const char c : {'a', 'b', 'c'})
        if (Colour(c) == p) return c;
    return p == kKeyPixel ? '.' : '?';
}

Surface Picture(const std::vector<std::string>& rows) {
    Surface s(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.row(y)[x] = Colour(rows[std::size_t(y)][std::size_t(x)]);
    return s;
}

std::vector<std::string> Letters(const Surface& s) {
    std::vector<std::string> out;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) row += Letter(s.at(x, y));
        out.push_back(row);
    }
    return out;
}

struct ReductionCase {
    const char* name;
    std::vector<std::string> page;
    std::vector<std::string> reduced;
};

class InkReduction : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(InkReduction, GivesTheExpectedPicture) {
    const ReductionCase& c = GetParam();
    EXPECT_EQ(Letters(ReduceInk(Picture(c.page))), c.reduced);
}

const ReductionCase kCases[] = {
    {"PaperOnly",
     {".........", ".........", ".........", ".........", ".........", "........."},
     {"...", "..."}},
    {"OnePixelRowLineKeepsItsWholeLength",
     {".........", ".........", ".........", ".........", "aaaaaaaaa", "........."},
     {"...", "aaa"}},
    {"OnePixelColumnLine",
     {".......a.", ".......a.", ".......a.", ".......a.", ".......a.", ".......a."},
     {"..a", "..a"}},
    {"ALoneDotInABlockCorner",
     {"a........", ".........", ".........", ".........", ".........", "........a"},
     {"a..", "..a"}},
    {"TheInkCoveringMostOfTheBlockWins", {"ab.", "bb.", "a..", "...", "...", "..."}, {"b", "."}},
    {"ATieGoesToTheInkMetFirst", {".ba", "ab.", "...", "cc.", "bb.", "..."}, {"b", "c"}},
    {"ThreeInksOneOfThemAhead", {"abc", "cbc", "a..", "...", "...", "..."}, {"c", "."}},
    {"TheColumnsAndRowsLeftOverCountWithTheLastBlocks",
     {"...........", "...........", "...........", "..........a", "...........", "...........",
      "..........."},
     {"...", "..a"}},
    {"TheLastRowLeftOver",
     {"......", "......", "......", "......", "......", "......", "......", "b....."},
     {"..", "b."}},
    {"APageNarrowerThanThreeHasNoColumns", {"aa", "aa", "aa"}, {""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InkReduction, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A page kept as its stored 24-bit rows reduces to the same picture as its surface, every case of
// the table and a page of scattered inks whose blocks hold one, two and three inks and whose last
// rows and columns are what a third leaves over.
TEST(InkReductionStored, GivesWhatTheSurfaceGives) {
    std::vector<Surface> pages;
    for (const ReductionCase& c : kCases)
        if (!c.page.empty() && c.page[0].size() >= 3) pages.push_back(Picture(c.page));
    Surface scattered(17, 14);
    const char* inks = "..a.b..c...aab.";
    for (int y = 0; y < scattered.height(); ++y)
        for (int x = 0; x < scattered.width(); ++x)
            scattered.row(y)[x] = Colour(inks[(x * 7 + y * 3 + x * y) % 15]);
    pages.push_back(std::move(scattered));
    for (const Surface& page : pages) {
        Dib24 stored(page.width(), page.height());
        stored.CopyFromSurface(0, 0, page.width(), page.height(), page, 0, 0);
        EXPECT_EQ(Letters(ReduceStoredInk(stored)), Letters(ReduceInk(page)))
            << page.width() << " x " << page.height();
    }
}

TEST(InkReductionSize, IsAThirdRoundedDown) {
    EXPECT_EQ(ReducedSize(240, 268), (CSize{80, 89}));
    EXPECT_EQ(ReducedSize(320, 188), (CSize{106, 62}));
    EXPECT_EQ(ReducedSize(2, 9), (CSize{0, 3}));
}

// A one-pixel stroke anywhere on a full page stays visible in the picture, in every block it
// crosses: a diagonal line through every block of the default page.
TEST(InkReductionSize, ADiagonalOnePixelLineTouchesEveryBlockItCrosses) {
    Surface page(240, 268);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.row(y)[x] = kKeyPixel;
    const Pixel ink = Colour('b');
    for (int y = 0; y < 240; ++y) page.row(y)[y] = ink;
    const Surface reduced = ReduceInk(page);
    ASSERT_EQ(reduced.width(), 80);
    ASSERT_EQ(reduced.height(), 89);
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x)
            EXPECT_EQ(reduced.at(x, y) == ink, x == y) << x << ", " << y;
}

}  // namespace
