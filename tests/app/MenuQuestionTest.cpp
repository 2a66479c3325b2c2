// The "@" menu's items that ask a question, chosen in one stroke (press on the menu button, drag
// onto the item, let go) and answered in the real message box: the box must outlive the menu that
// closed under the stroke, and the answer must do what it says.
#include "platform/ui/UiTest.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"

namespace {

class MenuQuestionTest : public NoteWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NoteWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        // Real boxes, answered on screen.
        SetMessageBoxAnswerer({});
        uitest::WhenMessageBoxRuns([this](const MessageBoxRequest& box) {
            m_shown.push_back(box);
            EXPECT_TRUE(uitest::PressMessageBoxButton(m_answer));
        });
    }
    void TearDown() override {
        uitest::WhenMessageBoxRuns({});
        NoteWindowTest::TearDown();
    }
    static void Stroke(CNoteDlg& dlg, int x, int y) {
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Down, CPoint{x, y}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Move, CPoint{x + 9, y + 4}));
        ASSERT_TRUE(uitest::InjectStylus(dlg, uitest::Stylus::Up, CPoint{x + 9, y + 4}));
    }
    static bool Inked(CNoteDlg& dlg, int x, int y) {
        return dlg.GetCanvas()->GetInkDC()->GetSurface()->at(x, y) != kKeyPixel;
    }

    int m_answer = IDYES;
    std::vector<MessageBoxRequest> m_shown;
};

// The second page holds a saved stroke and one drawn since; the first page a stroke of its own.
struct Question {
    const char* name;
    UINT command;
    const char16_t* text;
    int answer;
    int pagesAfter;
    bool savedInkShown;
    bool newInkShown;
};

const Question kQuestions[] = {
    {"revert, yes", ID_REVERT_NOTE, u"Undo all document changes?", IDYES, 2, true, false},
    {"revert, no", ID_REVERT_NOTE, u"Undo all document changes?", IDNO, 2, true, true},
    {"clear, yes", ID_CLEAR_NOTE, u"Clear current note?", IDYES, 2, false, false},
    {"clear, no", ID_CLEAR_NOTE, u"Clear current note?", IDNO, 2, true, true},
    {"delete, yes", ID_DELETE_NOTE, u"Delete current note?", IDYES, 1, false, false},
    {"delete, no", ID_DELETE_NOTE, u"Delete current note?", IDNO, 2, true, true},
};

TEST_F(MenuQuestionTest, EachQuestionChosenInOneStrokeIsAnsweredInItsBox) {
    for (const Question& q : kQuestions) {
        SCOPED_TRACE(q.name);
        FreshStart();
        ASSERT_NO_FATAL_FAILURE(MarkNotFirstStart());
        m_shown.clear();
        m_answer = q.answer;
        RunNoteWindow([&](CNoteDlg& dlg) {
            ASSERT_NO_FATAL_FAILURE(Stroke(dlg, 10, 10));
            uitest::SendCommand(dlg, ID_NEW_NOTE);
            ASSERT_NO_FATAL_FAILURE(Stroke(dlg, 150, 100));
            uitest::SendCommand(dlg, ID_PREV_PAGE);
            uitest::SendCommand(dlg, ID_NEXT_PAGE);
            ASSERT_NO_FATAL_FAILURE(Stroke(dlg, 60, 150));
            ASSERT_TRUE(uitest::DragToMenuItem(dlg, q.command));
            uitest::ProcessEvents();
            ASSERT_EQ(m_shown.size(), 1u);
            EXPECT_EQ(m_shown[0].text, q.text);
            EXPECT_EQ(dlg.GetBook()->GetCount(), q.pagesAfter);
            EXPECT_EQ(dlg.GetBook()->GetCurrent(), q.pagesAfter - 1);
            EXPECT_EQ(Inked(dlg, 10, 10), q.pagesAfter == 1) << "the first page's own stroke";
            EXPECT_EQ(Inked(dlg, 150, 100), q.savedInkShown);
            EXPECT_EQ(Inked(dlg, 60, 150), q.newInkShown);
            // The window goes on taking strokes after the box.
            ASSERT_NO_FATAL_FAILURE(Stroke(dlg, 100, 220));
            EXPECT_TRUE(Inked(dlg, 100, 220));
        });
    }
}

}  // namespace
