// Event tables: which handler a message reaches (most derived table, then the base's, then
// default handling), and which handler signatures a table accepts at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/CDialog.h"

namespace {

// Sends messages to a base and a derived dialog whose handlers write to one log, so the log tells
// which handler ran. The virtual GetEventTable picks the table of the object's own class; each
// table names its parent's GetThisEventTable, and the search follows that chain until default
// handling takes over. Signatures are checked separately, at compile time, through concepts and
// static_asserts.
class BaseDlg : public CDialog {
  public:
    BaseDlg() : CDialog(kPlainDialog) {}
    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }
    // Neither dialog's table lists IDOK or IDCANCEL, so an "ok" or "cancel" in the log shows that
    // default handling reached these virtual methods.
    void OnOK() override {
        m_log.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        m_log.push_back("cancel");
        CDialog::OnCancel();
    }

    std::vector<std::string> m_log;

  protected:
    void OnTimer(UINT_PTR) { m_log.push_back("base timer"); }
    void OnShared() { m_log.push_back("base shared"); }
    void OnBaseOnly() { m_log.push_back("base only"); }
    // Passing the call on to CDialog leads to OnCancel, which is why closing logs "base close" and
    // then "cancel".
    void OnClose() {
        m_log.push_back("base close");
        CDialog::OnClose();
    }
};

const EventTable& BaseDlg::GetThisEventTable() {
    using E = EventEntries<BaseDlg>;
    // Built once, on the first call, and returned by reference from then on.
    static const EventTable table(&CDialog::GetThisEventTable,
                                  {
                                      E::Message<WM_TIMER>(&BaseDlg::OnTimer),
                                      E::Command(1001, &BaseDlg::OnShared),
                                      E::Command(1002, &BaseDlg::OnBaseOnly),
                                      E::Message<WM_CLOSE>(&BaseDlg::OnClose),
                                  });
    return table;
}

// The handlers are named differently from the base's, so C++ overriding plays no part: the table
// alone decides that OnTimer2 runs instead of OnTimer.
class DerivedDlg : public BaseDlg {
  public:
    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    void OnTimer2(UINT_PTR id) { m_log.push_back("derived timer " + std::to_string(id)); }
    void OnShared2() { m_log.push_back("derived shared"); }
    void OnSelChange() { m_log.push_back("sel change"); }
    void OnCustomDraw(NMHDR* header, LRESULT* result) {
        m_log.push_back("custom draw from " + std::to_string(header->idFrom));
        *result = 42;
    }
    // These bad handlers and OnStylus are in no table; only their types are used, by the
    // static_asserts below.
    void OnBadStylus(UINT, CPoint, int) {}
    void OnBadTimer(UINT) {}
    void OnBadCommand(int) {}
    void OnStylus(UINT, CPoint) {}
};

const EventTable& DerivedDlg::GetThisEventTable() {
    using E = EventEntries<DerivedDlg>;
    // Command 1002 and WM_CLOSE are left out on purpose of the lookup cases, which expect them to
    // fall through to the base's table.
    static const EventTable table(&BaseDlg::GetThisEventTable,
                                  {
                                      E::Message<WM_TIMER>(&DerivedDlg::OnTimer2),
                                      E::Command(1001, &DerivedDlg::OnShared2),
                                      E::Control(CBN_SELCHANGE, 9, &DerivedDlg::OnSelChange),
                                      E::Notify(NM_CUSTOMDRAW, 7, &DerivedDlg::OnCustomDraw),
                                  });
    return table;
}

// A table accepts a handler only with the signature of its message.
template <UINT Msg, class F>
concept TakesMessage = requires(F f) {
    // The call is only tested for validity and never runs, so a refused signature makes the
    // concept false instead of stopping the build.
    EventEntries<DerivedDlg>::template Message<Msg>(f);
};
template <class F>
concept TakesCommand = requires(F f) {
    EventEntries<DerivedDlg>::Command(1u, f);
};
template <class F>
concept TakesNotify = requires(F f) {
    EventEntries<DerivedDlg>::Notify(1u, 1u, f);
};

static_assert(TakesMessage<WM_LBUTTONDOWN, decltype(&DerivedDlg::OnStylus)>);
static_assert(TakesMessage<WM_MOUSEMOVE, void (CWnd::*)(UINT, CPoint)>);  // an inherited one
static_assert(!TakesMessage<WM_LBUTTONDOWN, decltype(&DerivedDlg::OnBadStylus)>);
static_assert(TakesMessage<WM_TIMER, decltype(&DerivedDlg::OnTimer2)>);
// A convertible parameter is not enough: OnBadTimer takes UINT where the timer's handler takes
// UINT_PTR.
static_assert(!TakesMessage<WM_TIMER, decltype(&DerivedDlg::OnBadTimer)>);
static_assert(!TakesMessage<WM_KEYDOWN, decltype(&DerivedDlg::OnStylus)>);
static_assert(TakesMessage<WM_KEYDOWN, void (DerivedDlg::*)(UINT, UINT, UINT)>);
static_assert(TakesMessage<WM_PAINT, void (DerivedDlg::*)()>);
static_assert(!TakesMessage<WM_PAINT, decltype(&DerivedDlg::OnTimer2)>);
static_assert(!TakesMessage<WM_COMMAND, void (DerivedDlg::*)()>);  // commands go by id
static_assert(TakesCommand<decltype(&DerivedDlg::OnShared2)>);
static_assert(!TakesCommand<decltype(&DerivedDlg::OnBadCommand)>);
static_assert(TakesNotify<decltype(&DerivedDlg::OnCustomDraw)>);
static_assert(!TakesNotify<decltype(&DerivedDlg::OnSelChange)>);

// One message for a DerivedDlg, with the return value and the complete log it must produce.
struct Dispatch {
    const char* name;
    UINT message;
    WPARAM wParam;
    UINT notifyId;  // WM_NOTIFY only
    LRESULT result;
    std::vector<std::string> log;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's
// bytes.
void PrintTo(const Dispatch& d, std::ostream* os) {
    *os << d.name;
}

class EventTableLookup : public ::testing::TestWithParam<Dispatch> {};

TEST_P(EventTableLookup, ReachesTheMostDerivedHandlerThenTheBaseThenDefault) {
    const Dispatch& c = GetParam();
    DerivedDlg dlg;
    // Lives on the stack, which is enough because SendMessage returns only after the handler has
    // run. Only WM_NOTIFY cases pass it on.
    NMHDR header{nullptr, c.notifyId, NM_CUSTOMDRAW};
    const LPARAM lParam = c.message == WM_NOTIFY ? reinterpret_cast<LPARAM>(&header) : 0;
    // The dialog is never created, so this covers the table lookup without a window.
    EXPECT_EQ(dlg.SendMessage(c.message, c.wParam, lParam), c.result);
    EXPECT_EQ(dlg.m_log, c.log);
}

// MAKEWPARAM puts the id in the low word and the notification code in the high word. Id 1001 with
// code 0 is a command and reaches OnShared2; the same id with CBN_SELCHANGE matches no entry and
// logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventTableLookup,
    ::testing::Values(
        Dispatch{"DerivedHidesBase", WM_TIMER, 3, 0, 0, {"derived timer 3"}},
        Dispatch{"DerivedCommand", WM_COMMAND, MAKEWPARAM(1001, 0), 0, 0, {"derived shared"}},
        Dispatch{"BaseCommand", WM_COMMAND, MAKEWPARAM(1002, 0), 0, 0, {"base only"}},
        Dispatch{
            "NotificationIsNotACommand", WM_COMMAND, MAKEWPARAM(1001, CBN_SELCHANGE), 0, 0, {}},
        Dispatch{
            "ControlNotification", WM_COMMAND, MAKEWPARAM(9, CBN_SELCHANGE), 0, 0, {"sel change"}},
        Dispatch{"NotifyAnswers", WM_NOTIFY, 7, 7, 42, {"custom draw from 7"}},
        Dispatch{"NotifyOtherControl", WM_NOTIFY, 8, 8, 0, {}},
        Dispatch{"BaseHandlerEndsWithDefault", WM_CLOSE, 0, 0, 0, {"base close", "cancel"}},
        Dispatch{"DefaultOk", WM_COMMAND, MAKEWPARAM(IDOK, 0), 0, 0, {"ok"}},
        Dispatch{"DefaultCancel", WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0, 0, {"cancel"}},
        Dispatch{"UnhandledGetsNothing", WM_KEYDOWN, VK_UP, 0, 0, {}}),
    [](const ::testing::TestParamInfo<Dispatch>& info) { return std::string(info.param.name); });

// The second message has an entry only in DerivedDlg's table, so a BaseDlg must log the timer
// alone.
TEST(EventTable, BaseClassObjectUsesItsOwnTableOnly) {
    BaseDlg dlg;
    dlg.SendMessage(WM_TIMER, 3);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(9, CBN_SELCHANGE));
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"base timer"}));
}

}  // namespace
