// Message boxes over QMessageBox, with the answerer that lets a test take the place of the user.
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>

#include <utility>

#include "platform/ui/qt/SessionEnd.h"
#include "platform/ui/qt/Text.h"

namespace {

using ui_detail::toQString;

MessageBoxAnswerer& answerer() {
    static MessageBoxAnswerer theAnswerer;
    return theAnswerer;
}

std::function<void()>& shownAction() {
    static std::function<void()> theAction;
    return theAction;
}

QMessageBox::Icon iconFor(unsigned type) {
    switch (type & 0xF0u) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        default:
            return QMessageBox::NoIcon;
    }
}

int showBox(const MessageBoxRequest& request) {
    const bool yesNo = (request.type & 0x0Fu) == MB_YESNO;
    QMessageBox box(iconFor(request.type), toQString(request.caption), toQString(request.text),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    if (std::function<void()> action = std::exchange(shownAction(), {}))
        QMetaObject::invokeMethod(&box, std::move(action), Qt::QueuedConnection);
    const int pressed = box.exec();
    if (!yesNo) return IDOK;
    return pressed == QMessageBox::Yes ? IDYES : IDNO;
}

}  // namespace

int MessageBox(const std::u16string& text, const std::u16string& caption, unsigned type) {
    const MessageBoxRequest request{text, caption.empty() ? kDefaultCaption : caption, type};
    // While the session ends nobody is there to answer: the box answers as its Cancel would.
    if (ui_detail::sessionEnding()) return (type & 0x0Fu) == MB_YESNO ? IDNO : IDOK;
    if (answerer()) return answerer()(request);
    // Without an application there is nobody to ask; a Yes/No question then gets the safe No.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return (type & 0x0Fu) == MB_YESNO ? IDNO : IDOK;
    return showBox(request);
}

int AfxMessageBox(const std::u16string& text, unsigned type) {
    return MessageBox(text, {}, type);
}

CWaitCursor::CWaitCursor() {
    if (!ui_detail::sessionEnding() &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
    if (!ui_detail::sessionEnding() &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void WhenMessageBoxShows(std::function<void()> action) {
    shownAction() = std::move(action);
}

void SetMessageBoxAnswerer(MessageBoxAnswerer newAnswerer) {
    answerer() = std::move(newAnswerer);
}
