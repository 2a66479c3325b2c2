// Message boxes at the zoom (qt/MessageBoxWindow), with the answerer that lets a test take the
// place of the user.
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>

#include <utility>

#include "platform/ui/qt/MessageBoxWindow.h"

namespace {

MessageBoxAnswerer& answerer() {
    static MessageBoxAnswerer theAnswerer;
    return theAnswerer;
}

int showBox(const MessageBoxRequest& request) {
    ui_detail::MessageBoxWindow box(request, ui_detail::messageBoxZoom(),
                                    QApplication::activeWindow());
    return box.run();
}

}  // namespace

int MessageBox(const std::u16string& text, const std::u16string& caption, unsigned type) {
    const MessageBoxRequest request{text, caption.empty() ? kDefaultCaption : caption, type};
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
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void SetMessageBoxAnswerer(MessageBoxAnswerer newAnswerer) {
    answerer() = std::move(newAnswerer);
}
