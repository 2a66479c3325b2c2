// Message boxes through the answerer: the caption given or the default one, and the answer.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

TEST_F(UiTest, MessageBoxesGoToTheAnswererWithTheirCaption) {
    m_answer = IDNO;
    EXPECT_EQ(MessageBox(u"Delete current note?", u"Confirm", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(u"Undo all document changes?", MB_YESNO), IDNO);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].caption, u"Confirm");
    EXPECT_EQ(m_boxes[0].type, MB_YESNO);
    EXPECT_EQ(m_boxes[1].text, u"Undo all document changes?");
    EXPECT_EQ(m_boxes[1].caption, u"Skrivo");
}

}  // namespace
