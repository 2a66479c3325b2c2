// The resource data: dialog templates in dialog units, the "@" menu, the tool bar and the
// pictures, registered by number.
#include "res/Resources.h"

#include <utility>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ShellIcons.h"
#include "res/Art.h"
#include "res/Bitmaps.h"
#include "res/Strings.h"
#include "res/ToolsResources.h"
#include "res/resource.h"

namespace {

// Builds the dialog, menu and tool bar templates in memory and registers them, together with the
// pictures, under their resource numbers. RegisterResources is the one entry point: it calls each
// builder once and hands the result straight to the window layer. The builders put their controls
// and menu entries together through Control and Item, and get button pictures from the art
// functions and the menu title from the string table.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Adds the child and visible bits itself, so callers pass only the styles particular to the
// control. Labels and pictures that need no number of their own pass -1 as id.
DlgItemTemplate Control(ControlKind kind, int id, std::u16string text, int x, int y, int cx, int cy,
                        DWORD style) {
    DlgItemTemplate item;
    item.kind = kind;
    item.id = id;
    item.text = std::move(text);
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = kChild | style;
    return item;
}

// Sets only the command and the text; the other fields keep MenuItem's defaults. Dividers come
// from MenuItem::Separator instead.
MenuItem Item(UINT command, std::u16string text) {
    MenuItem item;
    item.command = command;
    item.text = std::move(text);
    return item;
}

// The template has no controls of its own. It is the only one here with WS_VISIBLE, and its OK
// button is the one WS_EX_CAPTIONOKBTN puts in the caption on Windows CE.
DialogTemplate NoteDialog() {
    DialogTemplate d;
    d.caption = u"Skrivo 1.03";
    d.cx = 139;
    d.cy = 103;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    d.exStyle = WS_EX_CAPTIONOKBTN | WS_EX_APPWINDOW;
    return d;
}

// The single picture control has the dialog's own size, 160 x 166 units, and so fills it
// completely.
DialogTemplate AboutDialog() {
    DialogTemplate d;
    d.caption = u"About";
    d.cx = 160;
    d.cy = 166;
    d.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    DlgItemTemplate picture =
        Control(ControlKind::StaticPicture, -1, {}, 0, 0, 160, 166, SS_BITMAP);
    // The picture is named by number only; RegisterResources registers the bitmap under the same
    // number.
    picture.image = IDB_ABOUT;
    d.items.push_back(std::move(picture));
    return d;
}

DialogTemplate ToolsDialog() {
    DialogTemplate d;
    d.caption = u"Tools";
    d.cx = 137;
    d.cy = 153;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.items = {
        Control(ControlKind::PushButton, IDOK, u"OK", 7, 115, 50, 14,
                BS_DEFPUSHBUTTON | WS_TABSTOP),
        Control(ControlKind::PushButton, IDCANCEL, u"Cancel", 63, 115, 50, 14,
                BS_PUSHBUTTON | WS_TABSTOP),
    };
    return d;
}

// The combo box is 71 units high in a dialog of 46 because, in a Windows template, the height of a
// drop-down combo box includes its opened list.
DialogTemplate ReorderDialog() {
    DialogTemplate d;
    d.caption = u"Re-Order Note";
    d.cx = 104;
    d.cy = 46;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.items = {
        Control(ControlKind::StaticText, -1, u"Move Note to", 7, 9, 50, 8, SS_LEFT | WS_GROUP),
        Control(ControlKind::ComboBox, int(IDC_REORDER_PAGE), {}, 58, 7, 39, 71,
                CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        Control(ControlKind::PushButton, IDOK, u"OK", 7, 25, 43, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
        Control(ControlKind::PushButton, IDCANCEL, u"Cancel", 54, 25, 43, 14,
                BS_PUSHBUTTON | WS_TABSTOP),
    };
    return d;
}

// The two combo boxes are built ahead of the others because they also need their list entries,
// which Control does not take.
DialogTemplate SettingsDialog() {
    DialogTemplate d;
    d.caption = u"Setting";
    d.cx = 137;
    d.cy = 151;
    d.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    DlgItemTemplate corners = Control(ControlKind::ComboBox, int(IDC_PAGENO_COMBO), {}, 77, 43, 53,
                                      59, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
    // A combo box reports its choice as a position in the list, so changing this order changes
    // what each position stands for.
    corners.items = {u"Top-Left", u"Top-Right", u"Bottom-Left", u"Bottom-Right"};
    DlgItemTemplate buttons = Control(ControlKind::ComboBox, int(IDC_BUTTON_COMBO), {}, 7, 80, 47,
                                      58, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
    buttons.items = {u"Button 1", u"Button 2", u"Button 3", u"Button 4"};
    // In Windows dialogs the order of the items is the tab order, so OK and Cancel come before the
    // slider although they sit at the bottom. Neighbours are placed edge to edge: the path box
    // starts at 49 and is 68 wide, so the browse button starts at 117. The corners and buttons
    // objects are moved from here and must not be read afterwards.
    d.items = {
        Control(ControlKind::PushButton, IDOK, u"OK", 7, 130, 50, 14,
                BS_DEFPUSHBUTTON | WS_TABSTOP),
        Control(ControlKind::PushButton, IDCANCEL, u"Cancel", 62, 130, 50, 14,
                BS_PUSHBUTTON | WS_TABSTOP),
        Control(ControlKind::Slider, int(IDC_OPACITY_SLIDER), {}, 7, 18, 123, 16,
                TBS_AUTOTICKS | TBS_TOP | WS_TABSTOP),
        Control(ControlKind::StaticText, -1, u"Opacity", 7, 7, 28, 8, SS_LEFT),
        Control(ControlKind::Edit, int(IDC_OPACITY_TEXT), {}, 35, 7, 36, 12, ES_AUTOHSCROLL),
        Control(ControlKind::StaticText, -1, u"Page no.# position:", 7, 44, 68, 8, SS_LEFT),
        std::move(corners),
        Control(ControlKind::Edit, int(IDC_SAVE_PATH), {}, 49, 61, 68, 12,
                WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
        Control(ControlKind::StaticText, -1, u"Save path:", 7, 63, 49, 8, SS_LEFT),
        Control(ControlKind::PushButton, int(IDC_BROWSE), u"...", 117, 61, 13, 12,
                BS_PUSHBUTTON | WS_TABSTOP),
        Control(ControlKind::StaticText, -1, u"Assign to Skrivo", 59, 81, 71, 8, SS_LEFT),
        std::move(buttons),
    };
    return d;
}

// TVS_SHOWSELALWAYS keeps the chosen folder marked while the focus is on a button. TVS_LINESATROOT
// is needed along with TVS_HASBUTTONS for top-level entries to get an expand button.
DialogTemplate BrowseDialog() {
    DialogTemplate d;
    d.caption = u"Dialog";
    d.cx = 162;
    d.cy = 156;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.items = {
        Control(ControlKind::PushButton, IDOK, u"OK", 7, 135, 50, 14,
                BS_DEFPUSHBUTTON | WS_TABSTOP),
        Control(ControlKind::PushButton, IDCANCEL, u"Cancel", 61, 135, 50, 14,
                BS_PUSHBUTTON | WS_TABSTOP),
        Control(ControlKind::Tree, int(IDC_FOLDER_TREE), u"Tree1", 7, 7, 148, 63,
                TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP),
    };
    return d;
}

// The menu bar's one button shows its pop-up's title, which is string 32773.
MenuTemplate NoteMenu() {
    // Three separators split the entries into four groups: About, the note commands, the two
    // dialogs, and Exit. The pop-up must be complete before it is moved into the menu below.
    MenuPopup popup;
    popup.title = LoadResString(IDS_MENU_BUTTON);
    popup.items = {
        Item(ID_ABOUT, u"About"),
        MenuItem::Separator(),
        Item(ID_NEW_NOTE, u"New Note"),
        Item(ID_CLEAR_NOTE, u"Clear Note"),
        Item(ID_DELETE_NOTE, u"Delete Note"),
        Item(ID_MOVE_NOTE, u"Move Note"),
        Item(ID_REVERT_NOTE, u"Revert to Saved"),
        MenuItem::Separator(),
        Item(ID_TOOLS, u"Tools..."),
        Item(ID_SETTINGS, u"Setting..."),
        MenuItem::Separator(),
        Item(ID_EXIT, u"Exit"),
    };
    MenuTemplate menu;
    menu.popups.push_back(std::move(popup));
    return menu;
}

// Commands are matched to pictures by position, so their order has to follow the strip that
// art::ToolBarStrip builds: pencil, first, previous, next, last, sparkle. A button added or moved
// in one place needs the same change in the other.
ToolBarTemplate NoteToolBar() {
    ToolBarTemplate bar;
    bar.pictures = art::ToolBarStrip();
    bar.buttonWidth = art::kToolButtonWidth;
    bar.buttonHeight = art::kToolButtonHeight;
    bar.commands = {ID_TOOLBAR_TOOLS, ID_FIRST_PAGE, ID_PREV_PAGE,
                    ID_NEXT_PAGE,     ID_LAST_PAGE,  ID_TOOLBAR_NEW};
    return bar;
}

}  // namespace

// Each template is registered under the number by which other code asks for it, so builder and
// number must stay paired.
void RegisterResources() {
    RegisterDialogTemplate(IDD_NOTE_DIALOG, NoteDialog());
    RegisterDialogTemplate(IDD_ABOUT, AboutDialog());
    RegisterDialogTemplate(IDD_TOOLS, ToolsDialog());
    RegisterToolsResources();
    RegisterDialogTemplate(IDD_REORDER, ReorderDialog());
    RegisterDialogTemplate(IDD_SETTINGS, SettingsDialog());
    RegisterDialogTemplate(IDD_BROWSE, BrowseDialog());
    RegisterMenu(IDR_MENU, NoteMenu());
    RegisterToolBar(IDR_TOOLBAR, NoteToolBar());
    RegisterBitmap(IDB_TOOLBAR, *LoadResBitmap(IDB_TOOLBAR));
    RegisterBitmap(IDB_ABOUT, *LoadResBitmap(IDB_ABOUT));
    IconResource icon;
    // All sizes are gathered into one icon, in the order of kMainIconSizes, before it is
    // registered under a single number. Each size listed there needs a picture that LoadResIcon
    // can return.
    for (const int size : kMainIconSizes) icon.images.push_back(*LoadResIcon(IDR_MAINFRAME, size));
    RegisterIcon(IDR_MAINFRAME, std::move(icon));
    SetDesktopPicture(*LoadDesktopPicture());
    SetShellSmallIcons(art::RootSmallIcon(), art::FolderSmallIcon());
}
