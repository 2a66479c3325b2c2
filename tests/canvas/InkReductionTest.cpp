// The one-third picture of a page's ink: every block with ink shows ink, the ink covering most of a
// block wins, a block without ink stays the key colour, and the pixels a third leaves over at the
// right and bottom edges count with the last blocks.
#include "canvas/InkReduction.h"

#include "platform/gdi/Dib24.h"
#include "tests/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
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

// Random pages of the page's size and of sizes whose last blocks take two columns or rows more,
// band by band empty, with strokes of one ink, or scattered with up to five inks in one block:
// the stored rows reduce to what the page's surface reduces to. The inks share bytes with the key
// colour and with each other (black, blue, one bit off the key), so that a block judged by its
// bytes rather than by its pixels shows.
TEST(InkReductionStored, GivesWhatTheSurfaceGivesOnRandomPages) {
    const std::array<Pixel, 6> palette = {ToPixel(RGB(0, 0, 0)),       ToPixel(RGB(0, 0, 255)),
                                          ToPixel(RGB(255, 0, 254)),   ToPixel(RGB(255, 0, 0)),
                                          ToPixel(RGB(255, 255, 255)), ToPixel(RGB(0, 128, 0))};
    struct Size {
        int width;
        int height;
    };
    // 268 rows: a last row of blocks of four; 242 x 269: a last column of five and a last row of
    // five; 31 x 11: few blocks, most of them at an edge.
    const Size sizes[] = {{240, 268}, {242, 269}, {31, 11}, {3, 3}};
    int several = 0;
    int ties = 0;
    for (const Size size : sizes) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            std::mt19937 random(seed * 7919u + unsigned(size.width));
            Surface page(size.width, size.height);
            for (int band = 0; band * 3 < size.height; ++band) {
                const double density = std::array{0.0, 0.04, 0.35, 0.9}[random() % 4];
                const int inks = std::array{1, 2, 3, 5}[random() % 4];
                std::array<Pixel, 6> chosen = palette;
                std::shuffle(chosen.begin(), chosen.end(), random);
                std::bernoulli_distribution inked(density);
                for (int y = 3 * band; y < std::min(3 * band + 3, size.height); ++y)
                    for (int x = 0; x < size.width; ++x)
                        page.row(y)[x] =
                            inked(random) ? chosen[random() % unsigned(inks)] : kKeyPixel;
            }
            // Count what the blocks hold, so that a page set without several inks in a block or
            // without ties would not pass for a test of them.
            const CSize reduced = ReducedSize(size.width, size.height);
            for (int r = 0; r < reduced.cy; ++r)
                for (int c = 0; c < reduced.cx; ++c) {
                    std::vector<int> counts(palette.size());
                    for (int y = 3 * r; y < (r == reduced.cy - 1 ? size.height : 3 * r + 3); ++y)
                        for (int x = 3 * c; x < (c == reduced.cx - 1 ? size.width : 3 * c + 3); ++x)
                            for (std::size_t i = 0; i < palette.size(); ++i)
                                counts[i] += page.at(x, y) == palette[i];
                    std::sort(counts.rbegin(), counts.rend());
                    several += counts[1] > 0;
                    ties += counts[1] > 0 && counts[0] == counts[1];
                }

            Dib24 stored(page.width(), page.height());
            stored.CopyFromSurface(0, 0, page.width(), page.height(), page, 0, 0);
            EXPECT_TRUE(SamePixels(ReduceStoredInk(stored), ReduceInk(page)))
                << size.width << " x " << size.height << ", seed " << seed;
        }
    }
    EXPECT_GT(several, 1000);
    EXPECT_GT(ties, 100);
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
