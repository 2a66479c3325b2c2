// Sliders and edit boxes bound by data exchange: the slider's paint asks its dialog first and
// draws only when answered 0, its range and position through the handle, and edit texts moved
// both ways by DDX_Text.
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestSupport.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/Resources.h"

namespace {

// The tests run one dialog with a slider and two edit boxes, and compare the dialog's members with
// what the controls hold and show. SetUp registers the template under kPlainDialog, which has to
// happen before RunModal creates the controls. DoDataExchange then ties the members to the
// controls by id, so the slider object has a control behind it only while the dialog runs. A test
// steers painting through m_answer, which OnDraw hands back to the slider, and reads the recorded
// requests from m_headers.
constexpr int kSliderId = 1008;
constexpr int kValueId = 1000;
constexpr int kPathId = 1013;

class SliderDlg : public CDialog {
  public:
    SliderDlg() : CDialog(kPlainDialog) {}
    static const EventTable& GetThisEventTable() {
        using E = EventEntries<SliderDlg>;
        // Built once, on the first call. Naming CDialog's table as the base keeps the base
        // handlers reachable for whatever this table does not list.
        static const EventTable table(&CDialog::GetThisEventTable,
                                      {E::Notify(NM_CUSTOMDRAW, kSliderId, &SliderDlg::OnDraw)});
        return table;
    }
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }
    // Runs at initialisation and again for each UpdateData, so binding a member that is already
    // bound to the same control has to be harmless. The path box has no control member; the tests
    // reach it through GetDlgItem.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kSliderId, m_slider);
        DDX_Control(pDX, kValueId, m_value);
        DDX_Text(pDX, kValueId, m_strValue);
        DDX_Text(pDX, kPathId, m_strPath);
    }
    void OnDraw(NMHDR* header, LRESULT* result) {
        // Stored by value, so a test can still inspect the header after the handler has returned.
        m_headers.push_back(*header);
        *result = m_answer;
    }

    CSliderCtrl m_slider;
    CEdit m_value;
    std::u16string m_strValue = u"first";
    std::u16string m_strPath = u"\\A\\B";
    std::vector<NMHDR> m_headers;
    // 0 lets the slider draw itself, 1 makes it leave the drawing out.
    LRESULT m_answer = 0;
};

class SliderEditTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(
            kPlainDialog, PlainTemplate(137, 60,
                                        {Control(ControlKind::Slider, kSliderId, {}, 7, 18, 123, 16,
                                                 TBS_AUTOTICKS | TBS_TOP),
                                         Control(ControlKind::Edit, kValueId, {}, 35, 7, 36, 12, 0),
                                         Control(ControlKind::Edit, kPathId, {}, 49, 40, 68, 12,
                                                 WS_BORDER | ES_AUTOHSCROLL | ES_READONLY)}));
    }
    // The slider's area of what the host window shows.
    static std::vector<Pixel> SliderPixels(CDialog& d) {
        const Surface shown = uitest::GrabHostWindow(d);
        std::vector<Pixel> out;
        // These bounds are tied to the slider's place in the template. They have to stay inside
        // the control, because a single pixel of something else would make an undrawn slider look
        // drawn.
        for (int y = 30; y < 55; ++y)
            for (int x = 12; x < 190; ++x) out.push_back(shown.at(x, y));
        return out;
    }
};

TEST_F(SliderEditTest, EachPaintAsksTheDialogAndAnAnswerOtherThanZeroDrawsNothing) {
    SliderDlg dlg;
    RunModal(dlg, [&](CDialog& d) {
        uitest::ProcessEvents();
        ASSERT_FALSE(dlg.m_headers.empty()) << "the first paint asks";
        EXPECT_EQ(dlg.m_headers[0].code, NM_CUSTOMDRAW);
        EXPECT_EQ(dlg.m_headers[0].idFrom, UINT_PTR(kSliderId));
        EXPECT_EQ(dlg.m_headers[0].hwndFrom, d.GetDlgItem(kSliderId));

        // Taken as a base, because the number of paints before this point is not fixed.
        const std::size_t asked = dlg.m_headers.size();
        ASSERT_TRUE(uitest::RepaintControl(d, kSliderId));
        EXPECT_EQ(dlg.m_headers.size(), asked + 1) << "asked again, the knob unmoved";
        const std::vector<Pixel> drawn = SliderPixels(d);
        // If the first pixel's colour fills the whole area, nothing was drawn; a drawn slider
        // shows at least two colours.
        EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn.front()), long(drawn.size()));

        dlg.m_answer = 1;
        // Nothing asks for a repaint after the answer changed, so the check relies on this grab
        // painting the slider anew.
        const std::vector<Pixel> skipped = SliderPixels(d);
        EXPECT_EQ(std::count(skipped.begin(), skipped.end(), skipped.front()),
                  long(skipped.size()));
    });
}

TEST_F(SliderEditTest, RangeAndPositionGoThroughTheHandleOnlyWhileBound) {
    SliderDlg dlg;
    // There is no control yet, so the position is dropped rather than kept for later, and reading
    // it gives 0.
    dlg.m_slider.SetPos(40);
    EXPECT_EQ(dlg.m_slider.GetPos(), 0);
    std::vector<int> positions;
    RunModal(dlg, [&](CDialog& d) {
        dlg.m_slider.SetRange(0, 50, TRUE);
        dlg.m_slider.SetTicFreq(10);
        // With the range 0 to 50, 30 is kept, 80 is cut to 50 and -5 is raised to 0.
        for (const int pos : {30, 80, -5}) {
            dlg.m_slider.SetPos(pos);
            positions.push_back(dlg.m_slider.GetPos());
        }
        EXPECT_TRUE(uitest::DragSlider(d, kSliderId, 20));
        positions.push_back(dlg.m_slider.GetPos());
    });
    EXPECT_EQ(positions, (std::vector<int>{30, 50, 0, 20}));
    EXPECT_EQ(dlg.m_slider.GetPos(), 0);  // the control is gone
}

TEST_F(SliderEditTest, TextsMoveBetweenMembersAndBoxesBothWays) {
    SliderDlg dlg;
    RunModal(dlg, [&](CDialog& d) {
        // The base initialisation put the members into the boxes.
        EXPECT_EQ(d.GetDlgItem(kValueId)->GetWindowText(), u"first");
        EXPECT_EQ(d.GetDlgItem(kPathId)->GetWindowText(), u"\\A\\B");
        d.GetDlgItem(kValueId)->SetWindowText(u"second");
        // TRUE reads both boxes into the members; the path keeps its text because its box was not
        // touched.
        EXPECT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strValue, u"second");
        EXPECT_EQ(dlg.m_strPath, u"\\A\\B");
        dlg.m_strPath = u"\\C";
        // FALSE goes the other way and writes the members into the boxes, so the new path replaces
        // the old one.
        EXPECT_TRUE(d.UpdateData(FALSE));
        EXPECT_EQ(d.GetDlgItem(kPathId)->GetWindowText(), u"\\C");

        // Wrong kinds and missing ids are faults of the program.
        CDataExchange exchange(&d, FALSE);
        // A fresh object, since m_slider is already bound. The id exists but belongs to an edit
        // box, so the kind alone causes the throw.
        CSliderCtrl notAnEdit;
        EXPECT_THROW(DDX_Control(&exchange, kValueId, notAnEdit), std::logic_error);
        std::u16string text;
        EXPECT_THROW(DDX_Text(&exchange, 4242, text), std::logic_error);
    });
}

}  // namespace
