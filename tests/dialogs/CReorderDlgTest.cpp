// The Re-Order Note dialog in its real modal loop: the page numbers it lists, the current one
// shown, and the index it hands back for OK, an untouched OK, Cancel and typed text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogTest.h"
#include "dialogs/CReorderDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTest.h"
#include "res/resource.h"

namespace {

// Opens the dialog with a page count and a current page, acts on it while it runs, and checks what
// it shows and what it leaves in m_nPage. Look copies the combo box inside the RunModal callback,
// so the comparisons can wait until the dialog has ended. Pages are indexes from 0 in the fields
// and numbers from 1 in the list.
class CReorderDlgTest : public DialogTest {};

struct Seen {
    std::vector<std::u16string> items;
    // Neither an index nor the -1 of an empty selection, so a Look that never ran cannot pass for
    // a result.
    int selection = -2;
    std::u16string selectedText;
};

// Call it while the dialog is running, as it reads the live combo box. With nothing selected,
// selectedText stays empty.
Seen Look(CReorderDlg& dlg) {
    Seen seen;
    for (int i = 0; i < dlg.m_cmbPage.GetCount(); ++i) {
        std::u16string text;
        dlg.m_cmbPage.GetLBText(i, text);
        seen.items.push_back(text);
    }
    seen.selection = dlg.m_cmbPage.GetCurSel();
    if (seen.selection >= 0) dlg.m_cmbPage.GetLBText(seen.selection, seen.selectedText);
    return seen;
}

TEST_F(CReorderDlgTest, ListsEveryPageNumberAndShowsTheCurrentOne) {
    // Page 2 must show as "3". The case of twelve pages checks that 10 to 12 follow 9, in number
    // order and not in text order.
    const struct {
        int count;
        int page;
        std::vector<std::u16string> items;
        std::u16string shown;
    } cases[] = {
        {5, 2, {u"1", u"2", u"3", u"4", u"5"}, u"3"},
        {1, 0, {u"1"}, u"1"},
        {12,
         11,
         {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12"},
         u"12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CReorderDlg dlg;
        // Both fields are set before RunModal, since the callback expects the list already filled.
        dlg.m_nCount = c.count;
        dlg.m_nPage = c.page;
        Seen seen;
        RunModal(dlg, [&](CDialog&) { seen = Look(dlg); });
        EXPECT_EQ(seen.items, c.items);
        EXPECT_EQ(seen.selection, c.page);
        EXPECT_EQ(seen.selectedText, c.shown);
    }
}

TEST_F(CReorderDlgTest, HandsBackTheChosenIndexOnlyOnOk) {
    using Act = std::function<bool(CDialog&)>;
    // Each case starts from five pages with index 2 current, so a page of 2 afterwards means the
    // field was left alone. The names give the number shown and the code the index: "choose 5"
    // passes 4.
    const struct {
        const char* name;
        Act act;
        INT_PTR result;
        int page;
    } cases[] = {
        {"choose 5, OK",
         [](CDialog& d) {
             // If choosing fails, the button is not pressed and the act returns false.
             return uitest::ChooseComboItem(d, IDC_REORDER_PAGE, 4) && uitest::PressButton(d, IDOK);
         },
         IDOK, 4},
        {"OK unchanged", [](CDialog& d) { return uitest::PressButton(d, IDOK); }, IDOK, 2},
        {"choose 1, Cancel",
         [](CDialog& d) {
             return uitest::ChooseComboItem(d, IDC_REORDER_PAGE, 0) &&
                    uitest::PressButton(d, IDCANCEL);
         },
         IDCANCEL, 2},
        {"choose 1, close box",
         [](CDialog& d) {
             return uitest::ChooseComboItem(d, IDC_REORDER_PAGE, 0) && uitest::RequestClose(d);
         },
         IDCANCEL, 2},
        // Typed text is never read: it leaves no selection, and OK reports none.
        {"type 4, OK",
         [](CDialog& d) {
             return uitest::TypeComboText(d, IDC_REORDER_PAGE, u"4") &&
                    uitest::PressButton(d, IDOK);
         },
         IDOK, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CReorderDlg dlg;
        dlg.m_nCount = 5;
        dlg.m_nPage = 2;
        // Starts false, so the test also fails if the callback is never run; a failed act cannot
        // hide behind a result that happens to match.
        bool acted = false;
        EXPECT_EQ(RunModal(dlg, [&](CDialog& d) { acted = c.act(d); }), c.result);
        EXPECT_TRUE(acted);
        EXPECT_EQ(dlg.m_nPage, c.page);
    }
}

}  // namespace
