// The built-in pictures: their sizes, the tool bar's and icon's 16 colours and transparency, and
// that the drawn pictures carry their shapes and type.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "res/Art.h"
#include "res/Bitmaps.h"
#include "res/PixelArt.h"
#include "res/resource.h"

namespace {

bool InClassicPalette(Pixel p) {
    const auto palette = ClassicPalette();
    return std::any_of(palette.begin(), palette.end(),
                       [p](const PaletteEntry& e) { return ToPixel(e.color) == p; });
}

int CountWhere(const Surface& s, const CRect& r, const std::function<bool(Pixel)>& test) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += test(s.at(x, y)) ? 1 : 0;
    return n;
}

bool IsDark(Pixel p) {
    const COLORREF c = ToColorRef(p);
    return GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
}

struct SizeCase {
    const char* name;
    std::function<std::unique_ptr<Surface>()> load;
    int width;
    int height;
};

TEST(Pictures, EachHasItsSize) {
    const SizeCase cases[] = {
        {"tool bar", [] { return LoadResBitmap(IDB_TOOLBAR); }, 84, 15},
        {"about", [] { return LoadResBitmap(IDB_ABOUT); }, 240, 270},
        {"icon 32", [] { return LoadResIcon(IDR_MAINFRAME, 32); }, 32, 32},
        {"icon 16", [] { return LoadResIcon(IDR_MAINFRAME, 16); }, 16, 16},
        {"desktop", [] { return LoadDesktopPicture(); }, 240, 320},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Surface> s = c.load();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width(), c.width);
        EXPECT_EQ(s->height(), c.height);
    }
}

TEST(Pictures, UnknownNumbersHaveNone) {
    EXPECT_EQ(LoadResBitmap(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(LoadResBitmap(0), nullptr);
    EXPECT_EQ(LoadResIcon(IDB_ABOUT, 32), nullptr);
    EXPECT_EQ(LoadResIcon(IDR_MAINFRAME, 24), nullptr);
}

TEST(Pictures, ToolBarAndIconUseOnlyTheSixteenColours) {
    const std::unique_ptr<Surface> pictures[] = {
        LoadResBitmap(IDB_TOOLBAR), LoadResIcon(IDR_MAINFRAME, 32), LoadResIcon(IDR_MAINFRAME, 16)};
    for (const auto& s : pictures) {
        const CRect all{0, 0, s->width(), s->height()};
        EXPECT_EQ(CountWhere(*s, all, [](Pixel p) { return !InClassicPalette(p); }), 0);
    }
}

// Buttons are cut from the strip at 14-pixel steps: each cell holds a picture of its own.
TEST(Pictures, ToolBarHasSixDistinctButtons) {
    const std::unique_ptr<Surface> strip = LoadResBitmap(IDB_TOOLBAR);
    std::set<std::vector<Pixel>> distinct;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int left = i * 14;
        const CRect cell{left, 0, left + 14, 15};
        EXPECT_GT(CountWhere(*strip, cell, [](Pixel p) { return p != kKeyPixel; }), 20);
        std::vector<Pixel> pixels;
        for (int y = 0; y < 15; ++y)
            for (int x = left; x < left + 14; ++x) pixels.push_back(strip->at(x, y));
        distinct.insert(pixels);
    }
    EXPECT_EQ(distinct.size(), 6u);
}

// First and last, previous and next are drawn as mirror images, so the four page buttons match.
TEST(Pictures, PageButtonsMirrorEachOther) {
    const std::unique_ptr<Surface> strip = LoadResBitmap(IDB_TOOLBAR);
    const int pairs[][2] = {{1, 4}, {2, 3}};
    for (const auto& pair : pairs) {
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 14; ++x)
                ASSERT_EQ(strip->at(pair[0] * 14 + x, y), strip->at(pair[1] * 14 + 13 - x, y))
                    << "buttons " << pair[0] << " and " << pair[1] << " at " << x << ", " << y;
    }
}

TEST(Pictures, IconIsTransparentAroundThePad) {
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        const std::unique_ptr<Surface> icon = LoadResIcon(IDR_MAINFRAME, size);
        EXPECT_EQ(icon->at(0, 0), kKeyPixel);
        EXPECT_EQ(icon->at(size - 1, size - 1), kKeyPixel);
        const CRect all{0, 0, size, size};
        EXPECT_GT(CountWhere(*icon, all, [](Pixel p) { return p != kKeyPixel; }), size * size / 3);
    }
}

// Beyond the device's two sizes the icon is one of its pictures with each pixel made a square:
// the larger picture that fits the size a whole number of times.
TEST(Pictures, EveryIconSizeIsADevicePictureScaledByAWholeFactor) {
    const struct {
        int size;
        bool smallArt;
    } cases[] = {{16, true}, {32, false}, {48, true}, {64, false}, {128, false}, {256, false}};
    std::vector<int> sizes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        sizes.push_back(c.size);
        const std::unique_ptr<Surface> icon = LoadResIcon(IDR_MAINFRAME, c.size);
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->width(), c.size);
        ASSERT_EQ(icon->height(), c.size);
        const Surface art = c.smallArt ? art::MainIconSmall() : art::MainIconLarge();
        const int factor = c.size / art.width();
        int wrong = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                wrong += icon->at(x, y) != art.at(x / factor, y / factor);
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(sizes, std::vector<int>(std::begin(kMainIconSizes), std::end(kMainIconSizes)));
    EXPECT_EQ(LoadResIcon(IDR_MAINFRAME, 512), nullptr);
}

// The shell's small icons: sixteen colours, see-through around the picture, and two pictures.
TEST(Pictures, RootAndFolderIconsAreSmallSixteenColourPictures) {
    const Surface root = art::RootSmallIcon();
    const Surface folder = art::FolderSmallIcon();
    for (const Surface* icon : {&root, &folder}) {
        ASSERT_EQ(icon->width(), 16);
        ASSERT_EQ(icon->height(), 16);
        const CRect all{0, 0, 16, 16};
        EXPECT_EQ(CountWhere(*icon, all, [](Pixel p) { return !InClassicPalette(p); }), 0);
        EXPECT_EQ(icon->at(0, 0), kKeyPixel);
        EXPECT_EQ(icon->at(15, 15), kKeyPixel);
        EXPECT_GT(CountWhere(*icon, all, [](Pixel p) { return p != kKeyPixel; }), 16 * 16 / 2);
        EXPECT_GT(CountWhere(*icon, all, IsDark), 30);  // an outline that reads at zoom 1
    }
    EXPECT_FALSE(std::equal(root.data(), root.data() + 16 * 16, folder.data()));
}

TEST(Pictures, AboutShowsNameOverOrangePagesOnWhite) {
    const std::unique_ptr<Surface> about = LoadResBitmap(IDB_ABOUT);
    const Pixel white = ToPixel(RGB(255, 255, 255));
    for (const CPoint corner : {CPoint{0, 0}, CPoint{239, 0}, CPoint{0, 269}, CPoint{239, 269}})
        EXPECT_EQ(about->at(corner.x, corner.y), white);
    const Pixel orange = ToPixel(RGB(255, 127, 0));
    // The pages fill the lower part in the note colour; the name's type is in the upper part.
    EXPECT_GT(CountWhere(*about, CRect{0, 100, 240, 270}, [&](Pixel p) { return p == orange; }),
              8000);
    EXPECT_GT(CountWhere(*about, CRect{80, 10, 240, 100}, IsDark), 300);
    // A 256-colour picture, as on the device.
    EXPECT_LE(std::set<Pixel>(about->data(), about->data() + 240 * 270).size(), 256u);
}

TEST(Pictures, DesktopCarriesTypeOnItsStartPage) {
    const std::unique_ptr<Surface> desktop = LoadDesktopPicture();
    // The rows of the start page, below its dated strip.
    EXPECT_GT(CountWhere(*desktop, CRect{30, 56, 240, 190}, IsDark), 400);
}

}  // namespace
