// Combo boxes bound by data exchange: list and selection through the handle, a user's choice
// notifies the dialog, typing into the edit field clears the selection, and a handle outlives
// its control safely. The box follows the zoom: its drop button and arrow are the device's at
// every zoom, where a tap finds them, and its open list is wide enough for its longest item.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/DialogComboWindow.h"
#include "platform/ui/qt/Window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QStyleOptionComboBox>

namespace {

// Drives a CComboBox member through a dialog whose template holds a combo box with two items and
// an OK button. DDX_Control ties m_cmb to the control during data exchange, so the modal tests do
// their work inside the RunModal callback, while the handle is bound, and close the dialog with
// EndDialog. The tests that measure the box or its open list go through the handle's window to the
// Qt widget and repeat at zoom 1 and 3.
class ComboDlg : public RecordingDlg {
  public:
    ComboDlg() : RecordingDlg(kPlainDialog) {}
    void DoDataExchange(CDataExchange* pDX) override {
        RecordingDlg::DoDataExchange(pDX);
        DDX_Control(pDX, kComboId, m_cmb);
    }
    CComboBox m_cmb;
};

class ComboBoxTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        DlgItemTemplate combo = Control(ControlKind::ComboBox, kComboId, {}, 58, 7, 39, 71,
                                        CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
        combo.items = {u"one", u"two"};
        const DlgItemTemplate ok =
            Control(ControlKind::PushButton, IDOK, u"OK", 7, 25, 43, 14, BS_DEFPUSHBUTTON);
        RegisterDialogTemplate(kPlainDialog, PlainTemplate(104, 46, {combo, ok}));
    }
};

TEST_F(ComboBoxTest, HandleWorksTheTemplatesListOnlyWhileBound) {
    ComboDlg dlg;
    // No control is bound yet, so the text is refused and not kept for later: the count inside the
    // dialog is still 2.
    EXPECT_EQ(dlg.m_cmb.AddString(u"early"), CB_ERR);
    RunModal(dlg, [&](CDialog& d) {
        CComboBox& cmb = dlg.m_cmb;
        EXPECT_EQ(cmb.GetCount(), 2);  // the template's items
        EXPECT_EQ(cmb.GetCurSel(), CB_ERR);
        // The answer is the new item's index, 2 after the template's 0 and 1.
        EXPECT_EQ(cmb.AddString(u"three"), 2);
        EXPECT_EQ(cmb.SetCurSel(1), 1);
        EXPECT_EQ(cmb.GetCurSel(), 1);
        std::u16string text;
        EXPECT_EQ(cmb.GetLBText(2, text), 5);
        EXPECT_EQ(text, u"three");
        EXPECT_EQ(cmb.GetLBText(3, text), CB_ERR);
        // An index past the end also drops the current selection, so the 1 set above is gone
        // afterwards.
        EXPECT_EQ(cmb.SetCurSel(3), CB_ERR);
        EXPECT_EQ(cmb.GetCurSel(), CB_ERR);
        EXPECT_EQ(cmb.SetCurSel(0), 0);
        // Lets a queued notification arrive first; without this the empty list below would prove
        // little.
        uitest::ProcessEvents();
        EXPECT_TRUE(dlg.m_commands.empty());  // setting from code tells nobody
        // The dialog's own handle for the control works the same list.
        auto* same = dynamic_cast<CComboBox*>(d.GetDlgItem(kComboId));
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(same->GetCurSel(), 0);
        d.EndDialog(IDOK);
    });
    // A failed ASSERT leaves only the lambda, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    // The control went with the dialog, and the handle answers as it did before it was bound.
    EXPECT_EQ(dlg.m_cmb.GetCurSel(), CB_ERR);
    EXPECT_EQ(dlg.m_cmb.GetCount(), CB_ERR);
}

TEST_F(ComboBoxTest, UserChoiceNotifiesAndTypingClearsTheSelection) {
    ComboDlg dlg;
    // Starts at -2, which is neither an index nor CB_ERR, so a notification that never came can't
    // pass for a result.
    int selectedWhenNotified = -2;
    dlg.m_onCommand = [&](RecordingDlg&, UINT id) {
        // Reading the selection inside the notification shows that the new index is already in
        // place when the dialog hears of it.
        if (id == CBN_SELCHANGE) selectedWhenNotified = dlg.m_cmb.GetCurSel();
    };
    int afterTyping = -2;
    RunModal(dlg, [&](CDialog& d) {
        ASSERT_TRUE(uitest::ChooseComboItem(d, kComboId, 1));
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.m_commands, (std::vector<UINT>{CBN_SELCHANGE}));
        ASSERT_TRUE(uitest::TypeComboText(d, kComboId, u"5"));
        // Read before events are processed: typing must clear the selection at once.
        afterTyping = dlg.m_cmb.GetCurSel();
        uitest::ProcessEvents();
        d.EndDialog(IDOK);
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(selectedWhenNotified, 1);
    EXPECT_EQ(afterTyping, CB_ERR);
    // Still the one entry from the choice, so typing added no command.
    EXPECT_EQ(dlg.m_commands.size(), 1u);
}

TEST_F(ComboBoxTest, TheScreenShowsTheListOnceTheLoopRuns) {
    ComboDlg dlg;
    using Shown = uitest::ShownCombo;
    std::vector<std::u16string> many;
    // The letters repeat every 26 items, so texts occur more than once. Item 499 is "item f" (499
    // % 26 is 5), and only its index tells it from the other items with that text.
    for (int i = 0; i < 500; ++i)
        many.push_back(u"item " + std::u16string(1, char16_t(u'a' + i % 26)));
    const struct {
        const char* name;
        std::function<void(CComboBox&)> change;
        Shown shown;
    } cases[] = {
        {"added and selected",
         [](CComboBox& c) {
             c.AddString(u"three");
             c.SetCurSel(2);
         },
         Shown{{u"one", u"two", u"three"}, 2}},
        {"selected, then added",
         [](CComboBox& c) {
             c.SetCurSel(1);
             c.AddString(u"three");
         },
         Shown{{u"one", u"two", u"three"}, 1}},
        {"emptied and filled",
         [](CComboBox& c) {
             c.ResetContent();
             c.AddString(u"x");
             c.AddString(u"y");
             c.SetCurSel(0);
         },
         Shown{{u"x", u"y"}, 0}},
        {"emptied", [](CComboBox& c) { c.ResetContent(); }, Shown{{}, -1}},
        {"many",
         [&](CComboBox& c) {
             c.ResetContent();
             for (const std::u16string& text : many) c.AddString(text);
             c.SetCurSel(499);
         },
         Shown{many, 499}},
        {"selection out of range",
         [](CComboBox& c) {
             c.SetCurSel(1);
             // The failed call must clear the selection of 1 on the screen too, and leave the
             // items alone.
             c.SetCurSel(7);
         },
         Shown{{u"one", u"two"}, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Shown> shown;
        // The same dialog object runs for each case, but every run starts from the template's two
        // items, so no case builds on the one before.
        RunModal(dlg, [&](CDialog& d) {
            c.change(dlg.m_cmb);
            uitest::ProcessEvents();
            shown = uitest::ReadShownCombo(d, kComboId);
            d.EndDialog(IDOK);
        });
        EXPECT_EQ(shown, c.shown);
    }
}

// Returns null if the control's window is not a DialogComboWindow. The dialog must hold kComboId,
// because its handle is dereferenced directly.
QComboBox* QtCombo(CDialog& d) {
    auto* window = dynamic_cast<ui_detail::DialogComboWindow*>(d.GetDlgItem(kComboId)->m_hWnd);
    return window ? window->comboBox() : nullptr;
}

// The box at zoom 3 is the zoom-1 box with every device pixel a 3 x 3 square, outside the text;
// the arrow's button is 13 device pixels wide, and a tap on its middle opens the list.
TEST_F(ComboBoxTest, TheDropButtonIsTheDevicesAtEveryZoomAndATapOnItOpensTheList) {
    QImage shown[2];
    const int zooms[] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        const int z = zooms[i];
        SCOPED_TRACE(z);
        uitest::SetZoom(z);
        ComboDlg dlg;
        RunModal(dlg, [&](CDialog& d) {
            QComboBox* combo = QtCombo(d);
            ASSERT_NE(combo, nullptr);
            QStyleOptionComboBox option;
            // Gives the option the widget's rectangle, from which the style places the arrow.
            option.initFrom(combo);
            const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxArrow, combo);
            EXPECT_EQ(arrow.width(), 13 * z);
            // QRect::right() is the last column inside the rectangle, so z columns remain beyond
            // it: a frame one device pixel wide, 3 columns at zoom 3.
            EXPECT_EQ(arrow.right(), combo->width() - 1 - z);
            // Grabbed before the press, so both pictures show the box with its list closed.
            shown[i] = combo->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint middle = arrow.center();
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(middle),
                              QPointF(combo->mapToGlobal(middle)), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            // sendEvent delivers the press before it returns, so the list can be checked straight
            // away.
            QCoreApplication::sendEvent(combo, &press);
            EXPECT_TRUE(combo->view()->isVisible()) << "the tap opened the list";
            combo->hidePopup();
            d.EndDialog(IDOK);
        });
    }
    // Must be fatal: the loops below index both pictures on the strength of this ratio.
    ASSERT_EQ(shown[1].size(), shown[0].size() * 3);
    // The drop button's columns and the frame's rows, where no text is.
    long wrong = 0;
    // The last 15 columns are the frame's one, the button's 13 and one to the left of the button.
    for (int y = 0; y < shown[0].height(); ++y)
        for (int x = shown[0].width() - 15; x < shown[0].width(); ++x)
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    wrong += shown[1].pixel(3 * x + dx, 3 * y + dy) != shown[0].pixel(x, y);
    EXPECT_EQ(wrong, 0);
    uitest::SetZoom(1);
}

TEST_F(ComboBoxTest, TheOpenListIsWideEnoughForItsLongestItem) {
    for (const int z : {1, 3}) {
        SCOPED_TRACE(z);
        uitest::SetZoom(z);
        ComboDlg dlg;
        RunModal(dlg, [&](CDialog& d) {
            dlg.m_cmb.AddString(u"Bottom-Right, and then some more");
            QComboBox* combo = QtCombo(d);
            ASSERT_NE(combo, nullptr);
            combo->showPopup();
            const int text = combo->view()->fontMetrics().horizontalAdvance(
                QStringLiteral("Bottom-Right, and then some more"));
            // Guards the check that follows: if the text fitted the box, a list no wider than the
            // box would pass too.
            EXPECT_GT(text, combo->width()) << "longer than the box is wide";
            EXPECT_GE(combo->view()->viewport()->width(), text);
            combo->hidePopup();
            d.EndDialog(IDOK);
        });
    }
    uitest::SetZoom(1);
}

TEST_F(ComboBoxTest, BindingTheWrongControlIsAFaultOfTheProgram) {
    ComboDlg dlg;
    // Create returns with the dialog alive, so DDX_Control can be called directly from the test.
    ASSERT_TRUE(dlg.Create(kPlainDialog));
    CDataExchange exchange(&dlg, FALSE);
    CButton button;
    EXPECT_THROW(DDX_Control(&exchange, kComboId, button), std::logic_error);
    // Here the handle has the right type and only the id is absent from the template.
    EXPECT_THROW(DDX_Control(&exchange, 555, dlg.m_cmb), std::logic_error);
    DDX_Control(&exchange, IDOK, button);
    EXPECT_EQ(button.GetWindowText(), u"OK");
    EXPECT_TRUE(dlg.DestroyWindow());
    // Destroying the dialog also resets a handle bound by hand, outside DoDataExchange.
    EXPECT_EQ(button.m_hWnd, nullptr);
}

}  // namespace
