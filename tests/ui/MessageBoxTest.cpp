// Message boxes through the answerer: the caption given or the default one, and the answer. And
// the box itself as the user sees it: drawn at the zoom, never wider than the device screen, and
// answered by its buttons, Enter and Escape.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "UiTestSupport.h"
#include "platform/ui/qt/MessageBoxWindow.h"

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

TEST_F(UiTest, ABoxIsDrawnAtTheZoomAndNoWiderThanTheScreen) {
    const MessageBoxRequest requests[] = {
        {u"Delete current note?", u"Confirm", MB_YESNO | MB_ICONQUESTION},
        {u"The file \\My documents\\Skrivo Doc\\notefile12.dat could not be written: the disk "
         u"is full. Free some space on it and try again.",
         u"Skrivo", MB_OK | MB_ICONEXCLAMATION},
        {u"A long line without an icon, which wraps to the width of the screen and no further "
         u"however much of it there is.",
         u"Skrivo", MB_OK},
    };
    for (const MessageBoxRequest& request : requests) {
        SCOPED_TRACE(QString::fromStdU16String(request.text).toStdString());
        QSize size[2];
        const int zooms[] = {1, 3};
        for (int i = 0; i < 2; ++i) {
            const int z = zooms[i];
            uitest::SetZoom(z);
            ui_detail::MessageBoxWindow box(request, nullptr);
            box.adjustSize();
            size[i] = box.size();
            EXPECT_LE(size[i].width(), 240 * z) << "zoom " << z;
            const auto* text = box.findChild<QLabel*>(QStringLiteral("text"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->font().pixelSize(), 11 * z);
        }
        // The whole box grows with the zoom, as the window around it does.
        EXPECT_GE(size[1].width(), size[0].width() * 27 / 10);
        EXPECT_GE(size[1].height(), size[0].height() * 27 / 10);
    }
}

TEST_F(UiTest, ABoxIsAnsweredByEnterAndEscape) {
    const struct {
        unsigned type;
        int key;
        int answer;
    } cases[] = {
        {MB_YESNO, Qt::Key_Return, IDYES},
        {MB_YESNO, Qt::Key_Escape, IDNO},
        {MB_OK, Qt::Key_Return, IDOK},
        {MB_OK, Qt::Key_Escape, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ui_detail::MessageBoxWindow box({u"Question?", u"Skrivo", c.type}, nullptr);
        QTimer::singleShot(0, &box, [&box, key = c.key] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&box, &press);
        });
        EXPECT_EQ(box.run(), c.answer);
    }
}

}  // namespace
