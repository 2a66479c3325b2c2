// Value types and constants of the window layer: message parameters, message numbers, key and
// button flags, notification codes and show commands. The numbers are the handheld's own, kept as
// facts so that the program's behaviour reads as it is defined.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

constexpr WORD LOWORD(std::uintptr_t v) {
    return WORD(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return WORD((v >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return WPARAM(low) | (WPARAM(high) << 16);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return LPARAM(std::uint32_t(low) | (std::uint32_t(high) << 16));
}

// Window messages.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// The desktop session asks for unsaved work now (the session manager's "save yourself").
constexpr UINT WM_QUERYENDSESSION = 0x0011;
// The desktop session ends the program: a signal (SIGTERM, SIGHUP, SIGINT), a logout, or the
// display gone.
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// The first message number a program may give a meaning of its own.
constexpr UINT WM_APP = 0x8000;
constexpr UINT WM_MOUSEWHEEL = 0x020A;

// Key state flags of the stylus messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
// The layer's own, for a desktop's pen tablet: the stylus is the eraser end of the pen. It comes
// with every message of a stroke the eraser end makes, the release included.
constexpr UINT MK_ERASER = 0x8000;

// Key flags (the high word of a key message's lParam, the nFlags of its handler).
constexpr UINT KF_REPEAT = 0x4000;
constexpr UINT KF_UP = 0x8000;

// Virtual keys. Letters and digits arrive as their upper-case character codes.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
// The key that bears "=" and "+" (the keypad's plus arrives as it too), and the minus key.
constexpr UINT VK_OEM_PLUS = 0xBB;
constexpr UINT VK_OEM_MINUS = 0xBD;

// One notch of a mouse wheel, in the units of WM_MOUSEWHEEL's delta (positive: away from the
// user, which turns back).
constexpr int WHEEL_DELTA = 120;

// Control notification codes: in the high word of WM_COMMAND's wParam, or in NMHDR::code.
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT NM_CUSTOMDRAW = UINT(-12);

// Combo box results.
constexpr int CB_ERR = -1;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

class CWnd;

// The header of every WM_NOTIFY: which control sent it and what happened.
struct NMHDR {
    CWnd* hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

class CDC;

// What an owner-drawn control asks its parent to draw (WM_DRAWITEM).
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    CWnd* hwndItem = nullptr;
    CDC* pDC = nullptr;
    CRect rcItem;
};

struct IconResource;
// An icon handle: the registered icon, or null when there is none.
using HICON = const IconResource*;
