// Resource numbers: dialogs, menus, the tool bar, bitmaps, the icon, strings, commands, controls.
#pragma once

// Dialogs
constexpr unsigned IDD_NOTE_DIALOG = 102;
constexpr unsigned IDD_TOOLS = 179;
constexpr unsigned IDD_SETTINGS = 181;
constexpr unsigned IDD_ABOUT = 187;
constexpr unsigned IDD_REORDER = 189;
constexpr unsigned IDD_BROWSE = 190;

// Icon, menus, tool bar, bitmaps
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDR_MENU = 129;
constexpr unsigned IDR_TOOLBAR = 130;
// Bitmaps and tool bars are separate resource types, so this can share 130 with IDR_TOOLBAR.
constexpr unsigned IDB_TOOLBAR = 130;
constexpr unsigned IDB_ABOUT = 188;

// The Tools dialog's pictures: size rows, frames, ink jars, note swatches
constexpr unsigned IDB_SIZE_1 = 145;
constexpr unsigned IDB_SIZE_2 = 146;
constexpr unsigned IDB_SIZE_3 = 147;
// Named for the pen width, not the size index: kToolsSizeIds lists it fourth, so size 4 has width
// 5.
constexpr unsigned IDB_SIZE_5 = 148;
constexpr unsigned IDB_FRAME_SIZE = 153;
constexpr unsigned IDB_FRAME_INK = 155;
constexpr unsigned IDB_FRAME_NOTE = 156;
constexpr unsigned IDB_JAR_RED = 157;
constexpr unsigned IDB_JAR_ORANGE = 158;
constexpr unsigned IDB_JAR_YELLOW = 159;
constexpr unsigned IDB_JAR_BLUE = 160;
constexpr unsigned IDB_JAR_BLACK = 161;
constexpr unsigned IDB_JAR_WHITE = 162;
// Falls among the jar numbers, so an ink index can't be computed from an id: teal is 164 but ink
// 5, black is 161 but ink 7. The order is that of kToolsInkIds.
constexpr unsigned IDB_FRAME_SUMMARY = 163;
constexpr unsigned IDB_JAR_TEAL = 164;
constexpr unsigned IDB_JAR_LIME = 165;
constexpr unsigned IDB_JAR_GREY = 166;
constexpr unsigned IDB_NOTE_YELLOW = 175;
constexpr unsigned IDB_NOTE_BLUE = 176;
constexpr unsigned IDB_NOTE_ORANGE = 177;
constexpr unsigned IDB_NOTE_GREY = 178;

// Strings
constexpr unsigned IDS_MENU_BUTTON = 32773;  // "@"
// CAppSettings uses this string's text as its key under the current user, so a changed text no
// longer finds settings already stored.
constexpr unsigned IDS_REGISTRY_KEY = 32774;
constexpr unsigned IDS_NOT_SUPPORTED = 32775;
constexpr unsigned IDS_CROPPED = 32776;
constexpr unsigned IDS_UNDO_ALL = 32777;

// Commands
constexpr unsigned ID_MENU_BUTTON = 32771;
constexpr unsigned ID_NEW_NOTE = 32774;
constexpr unsigned ID_DELETE_NOTE = 32775;
constexpr unsigned ID_FIRST_PAGE = 32776;
constexpr unsigned ID_PREV_PAGE = 32777;
constexpr unsigned ID_NEXT_PAGE = 32778;
constexpr unsigned ID_LAST_PAGE = 32779;
constexpr unsigned ID_CLEAR_NOTE = 32780;
constexpr unsigned ID_EXIT = 32782;
constexpr unsigned ID_TOOLS = 32783;
constexpr unsigned ID_SETTINGS = 32784;
constexpr unsigned ID_TOOLBAR_NEW = 32785;
constexpr unsigned ID_TOOLBAR_TOOLS = 32786;
constexpr unsigned ID_ABOUT = 32815;
constexpr unsigned ID_MOVE_NOTE = 32816;
constexpr unsigned ID_REVERT_NOTE = 32817;

// Controls
constexpr unsigned IDC_TOOL_COMBO = 1001;
constexpr unsigned IDC_REORDER_PAGE = 1012;
constexpr unsigned IDC_OPACITY_TEXT = 1000;
constexpr unsigned IDC_BROWSE = 1007;
constexpr unsigned IDC_OPACITY_SLIDER = 1008;
// The items must follow the order of Corner: the Setting dialog stores the selection plus 1, so
// the third item is kept as 3, BottomLeft. IDC_REORDER_PAGE has the same number, so the number
// alone does not identify the control.
constexpr unsigned IDC_PAGENO_COMBO = 1012;
constexpr unsigned IDC_SAVE_PATH = 1013;
// The selected position plus 1 is the hardware button, so the first item writes the key 40C1; with
// no selection OK assigns nothing.
constexpr unsigned IDC_BUTTON_COMBO = 1018;
constexpr unsigned IDC_FOLDER_TREE = 1017;
constexpr unsigned ID_TOOLBAR_STANDARD = 0xE800;
