// The numbers of message boxes: types, the buttons they answer with, and the default caption.
// Plain constants with no window code, so that folders which reach the user through an interface
// of their own (canvas/, store/) speak the same numbers without linking the window library.
#pragma once

constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONERROR = 0x0010;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The caption a box gets when its caller names none.
constexpr const char16_t* kDefaultCaption = u"Skrivo";
