// The installed icons: each size is the icon art blown up by a whole factor, every art pixel a
// sharp square of one colour, transparent where the art leaves the key colour.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "res/Art.h"

namespace {

// Compares each installed icon, pixel by pixel, with the art it is scaled from. A case pairs a
// size with the small or the large art; the test loads the PNG for that size, gets the factor from
// the art's width and looks up the art pixel behind every icon pixel.
struct IconCase {
    int size;
    bool smallArt;
};

// googletest finds this by argument type, so it must stay in the namespace of IconCase; without it
// a failure prints the struct's bytes.
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.size;
}

class InstalledIconTest : public testing::TestWithParam<IconCase> {};

TEST_P(InstalledIconTest, IsTheArtScaledByAWholeFactor) {
    const IconCase c = GetParam();
    const std::string name = std::to_string(c.size) + "x" + std::to_string(c.size);
    const QImage icon(QString::fromStdString(std::string(SKRIVO_ICON_ROOT) + "/" + name + "/apps/" +
                                             SKRIVO_APP_ID + ".png"));
    ASSERT_FALSE(icon.isNull()) << name;
    ASSERT_EQ(icon.width(), c.size);
    ASSERT_EQ(icon.height(), c.size);
    ASSERT_TRUE(icon.hasAlphaChannel());

    const Surface art = c.smallArt ? art::MainIconSmall() : art::MainIconLarge();
    const int factor = c.size / art.width();
    // The division cuts off any remainder, so multiplying back catches a size that is no whole
    // multiple: 50 over 16 gives 3, and 48 is not 50.
    ASSERT_EQ(art.width() * factor, c.size);
    int wrong = 0;
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x) {
            // At factor 3, icon columns 0 to 2 all read art column 0.
            const Pixel want = art.at(x / factor, y / factor);
            const QRgb got = icon.pixel(x, y);
            // Where the art has the key colour, only the alpha counts; elsewhere alpha and colour
            // must both match.
            const bool same = want == kKeyPixel ? qAlpha(got) == 0 : got == QRgb(want);
            // Every wrong pixel is counted, but just the first three are reported one by one.
            if (!same && ++wrong <= 3) ADD_FAILURE() << name << " at " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIconTest,
                         testing::Values(IconCase{16, true}, IconCase{32, false},
                                         IconCase{48, true}, IconCase{64, false},
                                         IconCase{128, false}, IconCase{256, false}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                             return std::to_string(info.param.size);
                         });

}  // namespace
