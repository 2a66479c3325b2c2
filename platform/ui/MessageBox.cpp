// Message boxes over QMessageBox, with the answerer that lets a test take the place of the user.
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/qt/ModalRuns.h"
#include "platform/ui/qt/ShownBoxes.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/Window.h"

namespace {

using ui_detail::toQString;

MessageBoxAnswerer& answerer() {
    static MessageBoxAnswerer theAnswerer;
    return theAnswerer;
}

ui_detail::BoxAction& everyBox() {
    static ui_detail::BoxAction theAction;
    return theAction;
}

// Innermost last.
std::vector<QMessageBox*>& shownBoxes() {
    static std::vector<QMessageBox*> theBoxes;
    return theBoxes;
}

// The program's own window that a box stands over: the innermost running dialog (it outlives the
// box, whose loop runs inside its own), else the main window. Never what the host calls active:
// that may be a menu that has just closed and is deleted from the loop while the box is up, and
// with it a box it owns.
QWidget* ownerWindow() {
    CWnd* wnd = ui_detail::innermostRun();
    if (wnd == nullptr || wnd->m_hWnd == nullptr) {
        const CWinApp* app = AfxGetApp();
        wnd = app ? app->m_pMainWnd : nullptr;
    }
    return wnd && wnd->m_hWnd ? wnd->m_hWnd->widget() : nullptr;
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
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, ownerWindow());
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    if (const ui_detail::BoxAction& action = everyBox())
        QTimer::singleShot(0, &box, [action, request] { action(request); });
    shownBoxes().push_back(&box);
    const int pressed = box.exec();
    shownBoxes().pop_back();
    if (!yesNo) return IDOK;
    return pressed == QMessageBox::Yes ? IDYES : IDNO;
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

namespace ui_detail {

void setEveryBoxAction(BoxAction action) {
    everyBox() = std::move(action);
}

bool pressShownBox(int button) {
    if (shownBoxes().empty()) return false;
    QMessageBox* box = shownBoxes().back();
    const QMessageBox::StandardButton which = button == IDYES  ? QMessageBox::Yes
                                              : button == IDNO ? QMessageBox::No
                                              : button == IDOK ? QMessageBox::Ok
                                                               : QMessageBox::NoButton;
    QAbstractButton* pushed = which == QMessageBox::NoButton ? nullptr : box->button(which);
    if (pushed == nullptr) return false;
    pushed->click();
    return true;
}

}  // namespace ui_detail
