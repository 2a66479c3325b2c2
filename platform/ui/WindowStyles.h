// Window, dialog and control style bits, as the templates and the program name them.
#pragma once

#include "platform/gdi/GdiTypes.h"

// Windows.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// A dialog without the title bar's done button: it closes only through its own buttons, Enter
// and Escape. On the desktop the done button is the window's close box.
constexpr DWORD WS_NONAVDONEBUTTON = 0x00020000;

// ModifyStyle flags.
constexpr UINT SWP_NOSIZE = 0x0001;

// Extended window styles. An application window (WS_EX_APPWINDOW) is the whole device screen:
// task bar, application area and command bar; WS_EX_CAPTIONOKBTN puts "ok" in its task bar.
constexpr DWORD WS_EX_CAPTIONOKBTN = 0x80000000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Dialogs.
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;

// Push buttons.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

// Static controls.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_BITMAP = 0x000E;

// Combo boxes.
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;

// Edit boxes.
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

// Sliders.
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_TOP = 0x0004;

// Trees.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
