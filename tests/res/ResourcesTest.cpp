// What the window layer finds once the program has registered its resources: the dialog
// templates, the "@" menu, tool bar 130, the bitmaps and the icon, by their numbers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ShellIcons.h"
#include "res/Bitmaps.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

// Registration runs once, before the first test of the suite. The tests then only look resources
// up by number and do not change them, so their order does not matter.
class Registered : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterResources(); }
};

// The box carries x, y, width and height in the four fields of a CRect, not its right and bottom
// edges: {7, 9, 50, 8} is 50 wide and 8 high. The checks are EXPECTs, so one run shows every field
// that differs.
void ExpectItem(const DlgItemTemplate& item, ControlKind kind, int id, const std::u16string& text,
                CRect box, DWORD style) {
    EXPECT_EQ(item.kind, kind);
    EXPECT_EQ(item.id, id);
    EXPECT_EQ(item.text, text);
    EXPECT_EQ((CRect{item.x, item.y, item.cx, item.cy}), box);
    EXPECT_EQ(item.style, style);
}

TEST_F(Registered, NoteDialogIsAnApplicationWindowWithoutControls) {
    const DialogTemplate* d = FindDialogTemplate(IDD_NOTE_DIALOG);
    // The lookup gives a pointer, so the test must stop here if it is null, before the fields are
    // read.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, u"Skrivo 1.03");
    EXPECT_EQ(d->fontFace, u"System");
    EXPECT_EQ(d->fontSize, 8);
    EXPECT_EQ(d->cx, 139);
    EXPECT_EQ(d->cy, 103);
    // The styles are compared as a whole, so an extra flag fails the test as much as a lacking
    // one.
    EXPECT_EQ(d->style, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(d->exStyle, WS_EX_CAPTIONOKBTN | WS_EX_APPWINDOW);
    EXPECT_TRUE(d->items.empty());
}

TEST_F(Registered, AboutDialogIsOnePictureOfBitmap188) {
    const DialogTemplate* d = FindDialogTemplate(IDD_ABOUT);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, u"About");
    EXPECT_EQ(d->fontFace, u"System");
    EXPECT_EQ(d->fontSize, 8);
    EXPECT_EQ(d->cx, 160);
    EXPECT_EQ(d->cy, 166);
    ASSERT_EQ(d->items.size(), 1u);
    // The control has no text. Its picture is named by a number in the image field, which is
    // checked separately below.
    ExpectItem(d->items[0], ControlKind::StaticPicture, -1, u"", CRect{0, 0, 160, 166},
               WS_CHILD | WS_VISIBLE | SS_BITMAP);
    EXPECT_EQ(d->items[0].image, IDB_ABOUT);

    // The picture fills the 160 x 166 units, which the base units make 240 x 270 pixels.
    const Surface* picture = FindBitmap(IDB_ABOUT);
    ASSERT_NE(picture, nullptr);
    // The two axes scale differently: 160 units to 240 pixels is a factor of 1.5, 166 to 270 about
    // 1.63. A change to the dialog's size therefore needs a new picture size worked out for each
    // axis.
    EXPECT_EQ(picture->width(), 240);
    EXPECT_EQ(picture->height(), 270);
}

TEST_F(Registered, ReorderDialogHasItsFourControls) {
    const DialogTemplate* d = FindDialogTemplate(IDD_REORDER);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, u"Re-Order Note");
    EXPECT_EQ(d->fontFace, u"System");
    EXPECT_EQ(d->fontSize, 8);
    EXPECT_EQ(d->cx, 104);
    EXPECT_EQ(d->cy, 46);
    EXPECT_EQ(d->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    // Must stop on a wrong count, as the items are then read by index. Their order matters too,
    // because the Tab key moves through the controls in template order.
    ASSERT_EQ(d->items.size(), 4u);
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    ExpectItem(d->items[0], ControlKind::StaticText, -1, u"Move Note to", CRect{7, 9, 50, 8},
               child | SS_LEFT | WS_GROUP);
    // The height of 71 is more than the dialog's own 46, because for a drop-down combo box it
    // includes the opened list.
    ExpectItem(d->items[1], ControlKind::ComboBox, 1012, u"", CRect{58, 7, 39, 71},
               child | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
    ExpectItem(d->items[2], ControlKind::PushButton, IDOK, u"OK", CRect{7, 25, 43, 14},
               child | BS_DEFPUSHBUTTON | WS_TABSTOP);
    // Cancel starts at 54 and is 43 wide, so it ends at 97 and leaves the same margin of 7 on the
    // right as OK has on the left.
    ExpectItem(d->items[3], ControlKind::PushButton, IDCANCEL, u"Cancel", CRect{54, 25, 43, 14},
               child | BS_PUSHBUTTON | WS_TABSTOP);
}

TEST_F(Registered, BrowseDialogHasItsButtonsAndTree) {
    const DialogTemplate* d = FindDialogTemplate(IDD_BROWSE);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, u"Dialog");
    EXPECT_EQ(d->fontFace, u"System");
    EXPECT_EQ(d->fontSize, 8);
    EXPECT_EQ(d->cx, 162);
    EXPECT_EQ(d->cy, 156);
    ASSERT_EQ(d->items.size(), 3u);
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    // The buttons come before the tree in the template although they stand below it, so OK is
    // first in the Tab order.
    ExpectItem(d->items[0], ControlKind::PushButton, IDOK, u"OK", CRect{7, 135, 50, 14},
               child | BS_DEFPUSHBUTTON | WS_TABSTOP);
    ExpectItem(d->items[1], ControlKind::PushButton, IDCANCEL, u"Cancel", CRect{61, 135, 50, 14},
               child | BS_PUSHBUTTON | WS_TABSTOP);
    // Expand buttons also on the top level, no lines, the selection shown without the focus.
    ExpectItem(
        d->items[2], ControlKind::Tree, 1017, u"Tree1", CRect{7, 7, 148, 63},
        child | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP);
}

TEST_F(Registered, ShellIconsAreTheRootsAndAFolders) {
    const HIMAGELIST list = GetShellSmallIconList();
    // Two pictures serve all paths: one for the root and one shared by the folders, whatever their
    // depth.
    ASSERT_EQ(list->images.size(), 2u);
    const int root = GetShellIconIndex(u"\\");
    const int folder = GetShellIconIndex(u"\\My documents");
    EXPECT_NE(root, folder);
    EXPECT_EQ(GetShellIconIndex(u"\\A\\B"), folder);
    for (int index : {root, folder}) {
        // The index from the path lookup is used directly as a position in the list, so it must be
        // 0 or 1 here.
        const Surface& icon = list->images[std::size_t(index)];
        EXPECT_EQ(icon.width(), 16);
        EXPECT_EQ(icon.height(), 16);
    }
}

TEST_F(Registered, MenuIsTheAtPopupInOrder) {
    const MenuTemplate* menu = FindMenu(IDR_MENU);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->popups.size(), 1u);
    EXPECT_EQ(menu->popups[0].title, u"@");
    // A command of 0 marks a separator line, and the loop below works out the expected separator
    // flag from it. A real item therefore cannot have the number 0 in this table.
    const struct {
        UINT command;
        std::u16string text;
    } expected[] = {
        {32815, u"About"},
        {0, u""},
        {32774, u"New Note"},
        {32780, u"Clear Note"},
        {32775, u"Delete Note"},
        {32816, u"Move Note"},
        {32817, u"Revert to Saved"},
        {0, u""},
        {32783, u"Tools..."},
        {32784, u"Setting..."},
        {0, u""},
        {32782, u"Exit"},
    };
    const std::vector<MenuItem>& items = menu->popups[0].items;
    // Stops on a wrong count, since the loop runs over the items and would otherwise read past the
    // end of the expected table.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].separator, expected[i].command == 0);
        EXPECT_EQ(items[i].command, expected[i].command);
        EXPECT_EQ(items[i].text, expected[i].text);
    }
}

TEST_F(Registered, ToolBarIsTheStripWithItsSixCommands) {
    const ToolBarTemplate* bar = FindToolBar(IDR_TOOLBAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->buttonWidth, 14);
    EXPECT_EQ(bar->buttonHeight, 15);
    EXPECT_EQ(bar->pictures.width(), 84);
    EXPECT_EQ(bar->pictures.height(), 15);
    // The strip is 84 pixels wide and a button 14, which makes six pictures for these six
    // commands. The order is checked because commands and pictures are separate lists with nothing
    // but position to match them.
    EXPECT_EQ(bar->commands, (std::vector<UINT>{32786, 32776, 32777, 32778, 32779, 32785}));

    // Bitmap 130 is the same strip, on its own.
    const Surface* bitmap = FindBitmap(IDB_TOOLBAR);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->width(), 84);
    ASSERT_EQ(bitmap->height(), 15);
    // Compares all 84 * 15 = 1260 pixels. The size of the bitmap is asserted first, so the range
    // stays inside it.
    EXPECT_TRUE(std::equal(bitmap->data(), bitmap->data() + 84 * 15, bar->pictures.data()));
}

TEST_F(Registered, IconHasEverySize) {
    const IconResource* icon = FindIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    // The images are matched to kMainIconSizes by position, so the count has to agree before the
    // loop uses one index for both.
    ASSERT_EQ(icon->images.size(), std::size(kMainIconSizes));
    for (std::size_t i = 0; i < icon->images.size(); ++i) {
        SCOPED_TRACE(kMainIconSizes[i]);
        const Surface& image = icon->images[i];
        const std::unique_ptr<Surface> loaded = LoadResIcon(IDR_MAINFRAME, kMainIconSizes[i]);
        // Both sizes must agree before the pixels are compared, because the range is taken from
        // the registered image alone and a smaller loaded one would be read past its end.
        ASSERT_EQ(image.width(), loaded->width());
        ASSERT_EQ(image.height(), loaded->height());
        EXPECT_TRUE(std::equal(image.data(), image.data() + image.width() * image.height(),
                               loaded->data()));
    }
}

}  // namespace
