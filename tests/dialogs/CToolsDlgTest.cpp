// The Tools dialog in its real modal loop: which page a tap opens and which item it picks, what
// OK and Cancel leave in the store, the marks and choices it paints, stored values outside the
// tables, a back buffer that cannot be made, and Enter and Escape.
#include "dialogs/CToolsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DialogTest.h"
#include "canvas/CInkPens.h"
#include "canvas/CPaper.h"
#include "dialogs/ToolsLayout.h"
#include "platform/gdi/BitmapFaults.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiTest.h"
#include "res/ToolsResources.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace tools_layout;
using uitest::Stylus;

// Drives the dialog from outside, as a user would, and judges it by the pixels it paints and the
// values it leaves under one registry key. A test prepares the store in a registry file of its own
// temporary folder, then builds the dialog and gives RunModal a body that taps and reads the
// screen while the modal loop runs. The body ends with a button or a key, or leaves the dialog
// open for RunModal to close. Screens have to be read inside the body, while the dialog is up; the
// store is compared after the run.
constexpr const char16_t* kKey = u"Software\\tarvik\\lumo";
constexpr Pixel kGrey = ToPixel(RGB(196, 196, 196));
constexpr Pixel kRed = ToPixel(RGB(255, 0, 0));
constexpr Pixel kWhite = ToPixel(RGB(255, 255, 255));
constexpr Pixel kBlack = ToPixel(RGB(0, 0, 0));

// The three stored choices, counted from 1 as the store holds them. Size is the row number, not
// the dot's width: row 4 draws a dot labelled 5.
struct Choices {
    int size, ink, note;
    bool operator==(const Choices&) const = default;
};

// Found by GoogleTest when a comparison of Choices fails; without it the message would show raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Choices& c) {
    return out << "size " << c.size << ", ink " << c.ink << ", note " << c.note;
}

class CToolsDlgTest : public DialogTest {
  protected:
    void SetUp() override {
        m_folder = std::make_unique<TempFolder>("skrivo-tools");
        m_dir = m_folder->path();
        // The store has to be redirected before anything reads it, and Forget then drops values
        // already in memory, so a test can't see those of an earlier one.
        Registry::SetFile(m_dir / "registry.reg");
        Registry::Forget();
        // At zoom 1 a screen pixel is one layout unit, so the tests can use layout coordinates
        // directly on the screens they read.
        uitest::SetZoom(1);
        // Answers boxes at once, so that none waits for a user inside the modal loop, and keeps
        // the texts for the tests to compare.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text);
            return IDOK;
        });
    }
    // The answerer holds this fixture's address, so it is taken away before the fixture goes. The
    // registry lets go of its file before the folder holding that file is deleted.
    void TearDown() override {
        SetMessageBoxAnswerer({});
        // Disarms a bitmap failure that a test armed but did not use up, which would otherwise hit
        // a later test.
        BitmapFaults::FailNext(0);
        Registry::SetFile({});
        Registry::Forget();
        m_folder.reset();
    }

    // Writes the int's four bytes as they lie in memory, the form the dialog is expected to write
    // too. A failed assertion returns from this helper only; the calling test runs on and is
    // reported as failed.
    static void StoreInt(const std::u16string& name, int value) {
        CRegKey key(HKEY_CURRENT_USER, kKey);
        ASSERT_EQ(key.SetValue(name, REG_BINARY, &value, 4), RegResult::ok);
    }
    static void Store(Choices c) {
        StoreInt(u"size", c.size);
        StoreInt(u"ink", c.ink);
        StoreInt(u"note", c.note);
    }
    // A stored value as it lies in the registry: type and bytes.
    static std::optional<std::pair<unsigned, std::vector<std::uint8_t>>> Raw(
        const std::u16string& name) {
        CRegKey key(HKEY_CURRENT_USER, kKey);
        std::vector<std::uint8_t> bytes(16);
        // size goes in as the room in the buffer and comes back as the length of the value, to
        // which the buffer is then cut.
        unsigned type = 0, size = unsigned(bytes.size());
        if (key.QueryValue(name, &type, bytes.data(), &size) != RegResult::ok) return std::nullopt;
        bytes.resize(size);
        return std::make_pair(type, bytes);
    }
    // Reads the values back past the dialog's own code. A value that is missing or not four bytes
    // long becomes -100, which no test expects, so it shows up as a plain mismatch. The registry
    // type is not looked at here.
    static Choices Stored() {
        auto value = [](const std::u16string& name) {
            const auto raw = Raw(name);
            if (!raw || raw->second.size() != 4) return -100;
            int v = 0;
            std::memcpy(&v, raw->second.data(), 4);
            return v;
        };
        return {value(u"size"), value(u"ink"), value(u"note")};
    }

    // Held by pointer so that TearDown can delete the folder at a chosen moment, after the
    // registry has left it.
    std::unique_ptr<TempFolder> m_folder;
    std::filesystem::path m_dir;
    std::vector<std::u16string> m_boxes;
};

// Presses and lifts at one point, in layout units, then runs the pending events, so that the
// caller reads a screen already repainted. The assertions fail if the dialog does not take the
// stylus.
void Tap(CDialog& d, CPoint p) {
    ASSERT_TRUE(uitest::InjectStylus(d, Stylus::Down, p));
    ASSERT_TRUE(uitest::InjectStylus(d, Stylus::Up, p));
    uitest::ProcessEvents();
}

// Does not run the events itself: RunModal does so after the body, before it posts its close
// request, so the OK command gets there first.
void PressOk(CDialog& d) {
    ASSERT_TRUE(uitest::PressButton(d, IDOK));
}

// Every pixel of the registered picture that is not the key colour is on the screen at `at`;
// only the picture's columns from `fromX` on are compared.
bool ShowsPicture(const Surface& screen, unsigned id, CPoint at, int fromX = 0) {
    // An unregistered picture counts as not shown rather than ending the test.
    const Surface* picture = FindBitmap(id);
    if (picture == nullptr) return false;
    // A pixel that would fall off the screen is a mismatch, and contains is asked before at for
    // that reason. With fromX at or past the picture's width nothing is compared and the answer is
    // true.
    for (int y = 0; y < picture->height(); ++y)
        for (int x = fromX; x < picture->width(); ++x)
            if (picture->at(x, y) != kKeyPixel &&
                (!screen.contains(at.x + x, at.y + y) ||
                 screen.at(at.x + x, at.y + y) != picture->at(x, y)))
                return false;
    return true;
}

// The page on the screen, told by a picture only that page shows: 0 the labels, 1 Size, 2 Ink,
// 3 Note; -1 when none matches. The summary frame is compared right of the tab boxes, where no
// choice is drawn over it.
int PageShown(const Surface& screen) {
    if (ShowsPicture(screen, IDB_SIZE_2, SizeRowAt(2))) return 1;
    if (ShowsPicture(screen, IDB_JAR_TEAL, JarAt(5))) return 2;
    if (ShowsPicture(screen, IDB_NOTE_GREY, SwatchAt(4))) return 3;
    if (ShowsPicture(screen, IDB_FRAME_SUMMARY, kFrameAt, 50)) return 0;
    return -1;
}

// Right and bottom are left out, as usual for a CRect, and the box is not clipped, so it must lie
// within the surface. The result holds screen coordinates: two equal sets mean the same shape in
// the same place.
std::set<std::pair<int, int>> PixelsWhere(const Surface& s, const CRect& box, Pixel p) {
    std::set<std::pair<int, int>> found;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (s.at(x, y) == p) found.insert({x, y});
    return found;
}

// The key colour stands for the transparent parts of a picture, so a single such pixel on the
// screen means that a picture was copied without leaving them out.
bool NoKeyColourShows(const Surface& screen) {
    return PixelsWhere(screen, CRect{0, 0, screen.width(), screen.height()}, kKeyPixel).empty();
}

}  // namespace

// One table for every tap: the taps that lead to a page first, then the tap under test, with the
// page it leaves on the screen and the choices that OK then stores.
TEST_F(CToolsDlgTest, TapsOpenTabsAndPickItemsByTheirInclusiveEdges) {
    const Choices start{3, 4, 1};
    // Each point lies in one tab only. The boxes, edges included, are x 24 to 62, y 30 to 69 for
    // Size, x 23 to 61, y 67 to 116 for Ink, and x 23 to 61, y 125 to 164 for Note. Size and Ink
    // share rows 67 to 69, where (30, 68) tests which one wins.
    const CPoint sizeTab{40, 45}, inkTab{40, 90}, noteTab{40, 140};
    const struct {
        const char* what;
        std::vector<CPoint> before;
        CPoint tap;
        // Picking an item leads back to the labels, page 0, while a miss stays on the open page.
        // That is how the swatch 1 case proves its pick: it stores note 1, which is also the
        // starting value.
        int page;
        Choices stored;
    } cases[] = {
        {"size tab", {}, sizeTab, 1, start},
        {"size tab's top left edge", {}, {24, 30}, 1, start},
        {"size tab's bottom right edge", {}, {62, 69}, 1, start},
        {"size and ink tabs overlap: size wins", {}, {30, 68}, 1, start},
        {"left of the size tab, above the ink tab", {}, {23, 40}, 0, start},
        {"ink tab's top left edge", {}, {23, 67}, 2, start},
        {"ink tab's bottom right edge", {}, {61, 116}, 2, start},
        {"right of the ink tab", {}, {62, 100}, 0, start},
        {"between ink and note tabs", {}, {40, 120}, 0, start},
        {"note tab's top left edge", {}, {23, 125}, 3, start},
        {"note tab's bottom right edge", {}, {61, 164}, 3, start},
        {"below the note tab", {}, {40, 165}, 0, start},
        {"labels page: a tap where a size row would be", {}, {150, 65}, 0, start},
        {"size page: between rows 1 and 2", {sizeTab}, {150, 60}, 1, start},
        {"size page: row 2's top edge", {sizeTab}, {150, 65}, 0, {2, 4, 1}},
        {"size page: row 1's top left corner", {sizeTab}, {82, 30}, 0, {1, 4, 1}},
        {"size page: row 4's bottom right corner", {sizeTab}, {202, 164}, 0, {4, 4, 1}},
        {"size page: right of the rows", {sizeTab}, {203, 100}, 1, start},
        {"ink page: jar 1's bottom right corner", {inkTab}, {110, 67}, 0, {3, 1, 1}},
        {"ink page: just right of jar 1", {inkTab}, {111, 67}, 2, start},
        {"ink page: jar 9's bottom right corner", {inkTab}, {200, 157}, 0, {3, 9, 1}},
        {"ink page: jar 5", {inkTab}, {140, 95}, 0, {3, 5, 1}},
        {"note page: swatch 1's bottom right corner", {noteTab}, {130, 87}, 0, {3, 4, 1}},
        {"note page: just right of swatch 1", {noteTab}, {131, 87}, 3, start},
        {"note page: swatch 4's bottom right corner", {noteTab}, {190, 147}, 0, {3, 4, 4}},
        {"note page: swatch 2", {noteTab}, {160, 60}, 0, {3, 4, 2}},
        {"size page, then the ink tab", {sizeTab}, inkTab, 2, start},
        {"ink page, then the note tab", {inkTab}, noteTab, 3, start},
        {"ink page: a tap where a size row would be", {inkTab}, {190, 30}, 2, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, because the OK of the case before has overwritten the
        // store.
        Store(start);
        CToolsDlg dlg;
        // Differs from the -1 of PageShown, so a body that never ran is told apart from a page
        // that was not recognised.
        int page = -2;
        const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
            for (const CPoint p : c.before) Tap(d, p);
            Tap(d, c.tap);
            page = PageShown(uitest::ReadScreen(d));
            // OK is pressed after misses too, so an unwanted pick would show in the stored
            // choices.
            PressOk(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(Stored(), c.stored);
    }
}

TEST_F(CToolsDlgTest, ATapOnTheOpenPagesTabRedrawsNothing) {
    Store({1, 9, 3});
    CToolsDlg dlg;
    RunModal(dlg, [&](CDialog& d) {
        Tap(d, {40, 90});
        const int paints = uitest::PaintCount(d);
        // Another point of the Ink tab, whose box runs from (23, 67) to (61, 116). Tap has run the
        // events by the time it returns, so a repaint would already be counted.
        Tap(d, {50, 100});
        EXPECT_EQ(uitest::PaintCount(d), paints);
        EXPECT_EQ(PageShown(uitest::ReadScreen(d)), 2);
    });
}

TEST_F(CToolsDlgTest, OkStoresTheChoicesAsFourByteValuesAndCancelLeavesTheStore) {
    Store({1, 9, 3});
    {
        CToolsDlg dlg;
        const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
            // Three tab and item pairs: jar 1, size row 3, swatch 2. They turn {1, 9, 3} into {3,
            // 1, 2}, changing all three values, and the second run repeats them so that only the
            // closing button differs.
            for (const CPoint p : {CPoint{40, 90}, CPoint{90, 50}, CPoint{40, 45}, CPoint{150, 110},
                                   CPoint{40, 140}, CPoint{160, 60}})
                Tap(d, p);
            ASSERT_TRUE(uitest::PressButton(d, IDCANCEL));
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Stored(), (Choices{1, 9, 3}));
    }
    {
        CToolsDlg dlg;
        const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
            for (const CPoint p : {CPoint{40, 90}, CPoint{90, 50}, CPoint{40, 45}, CPoint{150, 110},
                                   CPoint{40, 140}, CPoint{160, 60}})
                Tap(d, p);
            PressOk(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Stored(), (Choices{3, 1, 2}));
        // Row 3 as a four-byte int, lowest byte first.
        const std::vector<std::uint8_t> three{3, 0, 0, 0};
        EXPECT_EQ(Raw(u"size"), std::make_pair(unsigned(REG_BINARY), three));
        // Checks that OK does not add a value of this name beside the three choices.
        EXPECT_FALSE(Raw(u"currtool").has_value());
    }
    EXPECT_TRUE(m_boxes.empty());
}

// Out-of-table values: the size is kept within the rows, ink and note read as the store gives
// them; what the dialog then shows and what OK writes back agree.
TEST_F(CToolsDlgTest, StoredValuesOutsideTheTablesShowAndSaveAsTheNearestChoice) {
    // Size goes to the closer end of its rows: -7 gives 1 and 5 gives 4. Ink and note outside
    // their tables give 9 and 3, the same as an empty store, whichever side they miss on: ink -1
    // and ink 10 both read as 9.
    const struct {
        std::optional<Choices> stored;
        Choices shown;
    } cases[] = {
        {std::nullopt, {1, 9, 3}},
        {Choices{0, 0, 0}, {1, 9, 3}},
        {Choices{-7, 10, 5}, {1, 9, 3}},
        {Choices{5, 2, 4}, {4, 2, 4}},
        {Choices{1000000, -1, 2}, {4, 9, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored->size : -999));
        // Starts from an empty store: the OK of the previous case wrote all three values, which
        // would otherwise survive in memory or in the file.
        Registry::Forget();
        std::filesystem::remove(m_dir / "registry.reg");
        if (c.stored) Store(*c.stored);
        CToolsDlg dlg;
        RunModal(dlg, [&](CDialog& d) {
            // The chosen jar and swatch stay in view whichever page is open, so they are looked
            // for after every tab.
            for (const CPoint tab : {CPoint{40, 45}, CPoint{40, 90}, CPoint{40, 140}}) {
                Tap(d, tab);
                const Surface screen = uitest::ReadScreen(d);
                // Choices count from 1 and the picture tables from 0, so ink 9 is entry 8.
                EXPECT_TRUE(
                    ShowsPicture(screen, kToolsInkIds[std::size_t(c.shown.ink - 1)], kChosenJarAt));
                EXPECT_TRUE(ShowsPicture(screen, kToolsNoteIds[std::size_t(c.shown.note - 1)],
                                         kChosenSwatchAt));
                EXPECT_TRUE(NoKeyColourShows(screen));
            }
            PressOk(d);
        });
        // Nothing was picked, so OK writes back the values as the dialog corrected them, not as
        // they were stored.
        EXPECT_EQ(Stored(), c.shown);
    }
}

TEST_F(CToolsDlgTest, TheSizeBoxShowsTheDotAndItsWidth) {
    // Where the dot may fall, and where its width is written under it.
    const CRect dotArea{36, 40, 53, 54};
    // Begins at row 54, the row where dotArea stops, so the dot and the digits are never counted
    // together.
    const CRect textArea{36, 54, 53, 66};
    std::set<std::pair<int, int>> expectedDisc;
    {
        // The expected disc is drawn with the same Ellipse call family instead of being listed by
        // hand, so it follows the platform's own rounding.
        Surface reference(240, 320);
        CDC dc(reference);
        CBrush black(RGB(0, 0, 0));
        dc.SelectObject(&black);
        dc.Ellipse(41, 45, 47, 51);
        expectedDisc = PixelsWhere(reference, dotArea, kBlack);
    }
    // An empty reference would match a dialog that draws no dot at all.
    ASSERT_FALSE(expectedDisc.empty());
    std::vector<std::set<std::pair<int, int>>> texts;
    for (int size : {1, 4}) {
        SCOPED_TRACE(size);
        Store({size, 9, 3});
        CToolsDlg dlg;
        RunModal(dlg, [&](CDialog& d) {
            const Surface screen = uitest::ReadScreen(d);
            const auto dot = PixelsWhere(screen, dotArea, kBlack);
            // The smallest size is a single pixel, at the centre of the large disc's box: (41 +
            // 47) / 2 = 44 and (45 + 51) / 2 = 48.
            if (size == 1)
                EXPECT_EQ(dot, (std::set<std::pair<int, int>>{{44, 48}}));
            else
                EXPECT_EQ(dot, expectedDisc);
            std::set<std::pair<int, int>> dark;
            for (int y = textArea.top; y < textArea.bottom; ++y)
                for (int x = textArea.left; x < textArea.right; ++x)
                    if (GetRValue(ToColorRef(screen.at(x, y))) < 100) dark.insert({x, y});
            EXPECT_GT(dark.size(), 5u);
            texts.push_back(dark);
        });
    }
    // "1" and "5" are different digits.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0], texts[1]);
}

TEST_F(CToolsDlgTest, EachPageMarksTheCurrentChoiceAndShowsTheExactColours) {
    Store({2, 5, 4});
    CToolsDlg dlg;
    RunModal(dlg, [&](CDialog& d) {
        // Read before any tap: the dialog opens on the labels.
        const Surface labels = uitest::ReadScreen(d);
        // The frame's key colour lets the dialog's grey through at its corners.
        EXPECT_EQ(labels.at(kFrameAt.x, kFrameAt.y), kGrey);
        EXPECT_EQ(labels.at(215, 173), kGrey);
        EXPECT_TRUE(NoKeyColourShows(labels));

        Tap(d, {40, 45});
        const Surface sizes = uitest::ReadScreen(d);
        const CRect mark = SizeRowMark(2);
        EXPECT_EQ(sizes.at(mark.left, mark.top), kRed);
        // The mark's right and bottom lie just outside it, so its last pixel is one less each way.
        EXPECT_EQ(sizes.at(mark.right - 1, mark.bottom - 1), kRed);
        EXPECT_NE(sizes.at(SizeRowMark(1).left, SizeRowMark(1).top), kRed);
        EXPECT_TRUE(NoKeyColourShows(sizes));

        Tap(d, {40, 90});
        const Surface inks = uitest::ReadScreen(d);
        const CRect jarMark = JarMark(5);
        EXPECT_EQ(inks.at(jarMark.left, jarMark.top + 20), kRed);
        EXPECT_EQ(inks.at(jarMark.right - 1, jarMark.top + 20), kRed);
        // Red on the edge but white two pixels in: the mark is an outline, not a filled box.
        EXPECT_EQ(inks.at(jarMark.left + 2, jarMark.top + 2), kWhite);
        EXPECT_NE(inks.at(JarMark(1).left, JarMark(1).top + 20), kRed);
        // Samples one point inside each jar, so the colour on offer is held to the very one the
        // pen will draw with.
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(inks.at(JarAt(i).x + 16, JarAt(i).y + 24), ToPixel(CInkPens::InkColor(i)))
                << "jar " << i;
        EXPECT_TRUE(NoKeyColourShows(inks));

        Tap(d, {40, 140});
        const Surface notes = uitest::ReadScreen(d);
        const CRect swatchMark = SwatchMark(4);
        EXPECT_EQ(notes.at(swatchMark.left, swatchMark.top + 20), kRed);
        EXPECT_EQ(notes.at(swatchMark.left + 2, swatchMark.top + 20), kWhite);
        EXPECT_NE(notes.at(SwatchMark(1).left, SwatchMark(1).top + 20), kRed);
        // The same check for the swatches, against the colours the paper gives its notes.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(notes.at(SwatchAt(n).x + 21, SwatchAt(n).y + 21),
                      ToPixel(CPaper::NoteColor(n)))
                << "swatch " << n;
        EXPECT_TRUE(NoKeyColourShows(notes));
    });
}

TEST_F(CToolsDlgTest, WithoutABackBufferItSaysSoAndStillClosesByItsButtons) {
    for (const int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        // The fixture's list spans both passes, and each must show exactly one box.
        m_boxes.clear();
        Store({2, 3, 1});
        // Armed right before the dialog is built, so that the failure falls on the dialog's
        // bitmap.
        BitmapFaults::FailNext(1);
        CToolsDlg dlg;
        Surface screen(0, 0);
        const INT_PTR result = RunModal(dlg, [&](CDialog& d) {
            // Taps still count though no page is painted: the Ink tab, then jar 1, change ink from
            // 3 to 1.
            Tap(d, {40, 90});
            Tap(d, {90, 50});
            screen = uitest::ReadScreen(d);
            ASSERT_TRUE(uitest::PressButton(d, button));
        });
        EXPECT_EQ(m_boxes, std::vector<std::u16string>{u"Init Offscreen Failure!"});
        EXPECT_EQ(result, button);
        // As many grey pixels as the screen has: the bare dialog background, with no half-painted
        // page.
        EXPECT_EQ(PixelsWhere(screen, CRect{0, 0, screen.width(), screen.height()}, kGrey).size(),
                  std::size_t(screen.width() * screen.height()));
        // OK keeps the unseen pick and gives {2, 1, 1}; Cancel leaves {2, 3, 1}.
        EXPECT_EQ(Stored(), (button == IDOK ? Choices{2, 1, 1} : Choices{2, 3, 1}));
    }
}

TEST_F(CToolsDlgTest, EnterAndEscapeAnswerOkAndCancel) {
    for (const auto& [key, expected] :
         {std::pair{UINT(VK_RETURN), IDOK}, std::pair{UINT(VK_ESCAPE), IDCANCEL}}) {
        SCOPED_TRACE(key);
        Store({1, 9, 3});
        CToolsDlg dlg;
        // key is copied under its own name because not every compiler lets a lambda capture a
        // structured binding directly.
        const INT_PTR result = RunModal(dlg, [&, key = key](CDialog& d) {
            Tap(d, {40, 45});
            // Row 4 of the Size page, so that Enter has a change to store and Escape one to drop.
            Tap(d, {150, 145});
            // Only the press is sent, with no release after it: the press alone has to answer the
            // dialog.
            ASSERT_TRUE(uitest::InjectKey(d, key, true));
        });
        EXPECT_EQ(result, expected);
        EXPECT_EQ(Stored(), (expected == IDOK ? Choices{4, 9, 3} : Choices{1, 9, 3}));
    }
}
