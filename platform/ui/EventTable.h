// Typed event tables: each window class owns one static table whose entries pair a message, a
// command id, or a control's notification with a member function of the matching signature. A
// handler of the wrong signature does not compile.
//
// A class declares its table with a static accessor and overrides the virtual one, as the
// Setting dialog does:
//
//     class CSettingsDlg : public CDialog {
//       public:
//         static const EventTable& GetThisEventTable();
//         const EventTable& GetEventTable() const override { return GetThisEventTable(); }
//         ...
//     };
//
//     const EventTable& CSettingsDlg::GetThisEventTable() {
//         using E = EventEntries<CSettingsDlg>;
//         static const EventTable table(&CDialog::GetThisEventTable, {
//             // void (NMHDR*, LRESULT*)
//             E::Notify(NM_CUSTOMDRAW, IDC_OPACITY_SLIDER, &CSettingsDlg::OnCustomDrawOpacity),
//             E::Command(IDC_BROWSE, &CSettingsDlg::OnBrowse),  // void ()
//         });
//         return table;
//     }
//
// The note window's holds messages, such as E::Message<WM_LBUTTONDOWN>(&CNoteDlg::OnLButtonDown)
// (void (UINT, CPoint)) and E::Message<WM_TIMER>(&CNoteDlg::OnTimer) (void (UINT_PTR)); a
// control's WM_COMMAND notification is E::Control(CBN_SELCHANGE, id, handler) (void ()).
//
// The first argument names the base class's table: a message not in this table is looked up
// there, and so on up to CWnd's; a message no table holds gets the window's default handling.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/ui/UiTypes.h"

class CWnd;

// One entry; made by EventEntries<T>, never by hand.
class EventEntry {
  public:
    enum class Kind { Message, Command, Control, Notify };
    using Invoker = std::function<LRESULT(CWnd&, WPARAM, LPARAM)>;

    EventEntry(Kind kind, UINT message, UINT code, UINT id, Invoker invoke)
        : m_kind(kind), m_message(message), m_code(code), m_id(id), m_invoke(std::move(invoke)) {}

    bool Matches(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT Invoke(CWnd& wnd, WPARAM wParam, LPARAM lParam) const {
        return m_invoke(wnd, wParam, lParam);
    }

  private:
    Kind m_kind;
    UINT m_message;
    UINT m_code;
    UINT m_id;
    Invoker m_invoke;
};

class EventTable {
  public:
    using BaseTable = const EventTable& (*)();

    // base is the accessor of the base class's table; null only for CWnd's own.
    EventTable(BaseTable base, std::initializer_list<EventEntry> entries)
        : m_base(base), m_entries(entries) {}

    // The entry of this table (not its bases) that takes the message, or null.
    const EventEntry* Find(UINT message, WPARAM wParam, LPARAM lParam) const;
    const EventTable* Base() const { return m_base ? &m_base() : nullptr; }

  private:
    BaseTable m_base;
    std::vector<EventEntry> m_entries;
};

// The handler signature of each message, and how its parameters are unpacked. A message without
// a specialisation here cannot be put in a table.
template <UINT Msg>
struct MessageHandler;

template <UINT Msg>
struct StylusHandler {
    template <class T>
    using Of = void (T::*)(UINT nFlags, CPoint point);
    template <class T>
    static void Call(T& w, Of<T> f, WPARAM wParam, LPARAM lParam) {
        (w.*f)(UINT(wParam), CPoint{short(LOWORD(WPARAM(lParam))), short(HIWORD(WPARAM(lParam)))});
    }
};
template <>
struct MessageHandler<WM_LBUTTONDOWN> : StylusHandler<WM_LBUTTONDOWN> {};
template <>
struct MessageHandler<WM_MOUSEMOVE> : StylusHandler<WM_MOUSEMOVE> {};
template <>
struct MessageHandler<WM_LBUTTONUP> : StylusHandler<WM_LBUTTONUP> {};

template <UINT Msg>
struct KeyHandler {
    template <class T>
    using Of = void (T::*)(UINT nChar, UINT nRepCnt, UINT nFlags);
    template <class T>
    static void Call(T& w, Of<T> f, WPARAM wParam, LPARAM lParam) {
        (w.*f)(UINT(wParam), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam)));
    }
};
template <>
struct MessageHandler<WM_KEYDOWN> : KeyHandler<WM_KEYDOWN> {};
template <>
struct MessageHandler<WM_KEYUP> : KeyHandler<WM_KEYUP> {};

// The modifier flags, the turn in WHEEL_DELTA units (positive away from the user) and the pointer
// in client pixels.
template <>
struct MessageHandler<WM_MOUSEWHEEL> {
    template <class T>
    using Of = void (T::*)(UINT nFlags, short zDelta, CPoint pt);
    template <class T>
    static void Call(T& w, Of<T> f, WPARAM wParam, LPARAM lParam) {
        (w.*f)(UINT(LOWORD(wParam)), short(HIWORD(wParam)),
               CPoint{short(LOWORD(WPARAM(lParam))), short(HIWORD(WPARAM(lParam)))});
    }
};

template <UINT Msg>
struct PlainHandler {
    template <class T>
    using Of = void (T::*)();
    template <class T>
    static void Call(T& w, Of<T> f, WPARAM, LPARAM) {
        (w.*f)();
    }
};
template <>
struct MessageHandler<WM_PAINT> : PlainHandler<WM_PAINT> {};
template <>
struct MessageHandler<WM_CLOSE> : PlainHandler<WM_CLOSE> {};
template <>
struct MessageHandler<WM_DESTROY> : PlainHandler<WM_DESTROY> {};
template <>
struct MessageHandler<WM_QUERYENDSESSION> : PlainHandler<WM_QUERYENDSESSION> {};
template <>
struct MessageHandler<WM_ENDSESSION> : PlainHandler<WM_ENDSESSION> {};
template <>
struct MessageHandler<WM_APP> : PlainHandler<WM_APP> {};

template <>
struct MessageHandler<WM_TIMER> {
    template <class T>
    using Of = void (T::*)(UINT_PTR nIDEvent);
    template <class T>
    static void Call(T& w, Of<T> f, WPARAM wParam, LPARAM) {
        (w.*f)(UINT_PTR(wParam));
    }
};

template <>
struct MessageHandler<WM_SHOWWINDOW> {
    template <class T>
    using Of = void (T::*)(BOOL bShow, UINT nStatus);
    template <class T>
    static void Call(T& w, Of<T> f, WPARAM wParam, LPARAM lParam) {
        (w.*f)(BOOL(wParam), UINT(lParam));
    }
};

template <>
struct MessageHandler<WM_DRAWITEM> {
    template <class T>
    using Of = void (T::*)(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    template <class T>
    static void Call(T& w, Of<T> f, WPARAM wParam, LPARAM lParam) {
        (w.*f)(int(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    }
};

// The entry makers of class T. T's handlers may be its own or inherited members.
template <class T>
struct EventEntries {
    template <UINT Msg>
    static EventEntry Message(typename MessageHandler<Msg>::template Of<T> handler) {
        return EventEntry(EventEntry::Kind::Message, Msg, 0, 0,
                          [handler](CWnd& w, WPARAM wParam, LPARAM lParam) -> LRESULT {
                              MessageHandler<Msg>::Call(static_cast<T&>(w), handler, wParam,
                                                        lParam);
                              return 0;
                          });
    }

    // WM_COMMAND from a menu item, a tool bar button or a push button (BN_CLICKED).
    static EventEntry Command(UINT id, void (T::*handler)()) {
        return EventEntry(EventEntry::Kind::Command, WM_COMMAND, 0, id,
                          [handler](CWnd& w, WPARAM, LPARAM) -> LRESULT {
                              (static_cast<T&>(w).*handler)();
                              return 0;
                          });
    }

    // WM_COMMAND carrying a control's notification code, such as CBN_SELCHANGE.
    static EventEntry Control(UINT code, UINT id, void (T::*handler)()) {
        return EventEntry(EventEntry::Kind::Control, WM_COMMAND, code, id,
                          [handler](CWnd& w, WPARAM, LPARAM) -> LRESULT {
                              (static_cast<T&>(w).*handler)();
                              return 0;
                          });
    }

    // WM_NOTIFY from control id with the code; the handler writes the answer into *pResult.
    static EventEntry Notify(UINT code, UINT id, void (T::*handler)(NMHDR*, LRESULT*)) {
        return EventEntry(EventEntry::Kind::Notify, WM_NOTIFY, code, id,
                          [handler](CWnd& w, WPARAM, LPARAM lParam) -> LRESULT {
                              LRESULT result = 0;
                              (static_cast<T&>(w).*handler)(reinterpret_cast<NMHDR*>(lParam),
                                                            &result);
                              return result;
                          });
    }
};
