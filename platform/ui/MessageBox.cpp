// Message boxes at the zoom (qt/MessageBoxWindow), with the answerer that lets a test take the
// place of the user.
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/qt/MessageBoxWindow.h"
#include "platform/ui/qt/ModalRuns.h"
#include "platform/ui/qt/SessionEnd.h"
#include "platform/ui/qt/ShownBoxes.h"
#include "platform/ui/qt/Window.h"

namespace {

MessageBoxAnswerer& answerer() {
    static MessageBoxAnswerer theAnswerer;
    return theAnswerer;
}

ui_detail::BoxAction& everyBox() {
    static ui_detail::BoxAction theAction;
    return theAction;
}

std::function<void()>& shownAction() {
    static std::function<void()> theAction;
    return theAction;
}

// Innermost last.
std::vector<ui_detail::MessageBoxWindow*>& shownBoxes() {
    static std::vector<ui_detail::MessageBoxWindow*> theBoxes;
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

int showBox(const MessageBoxRequest& request) {
    ui_detail::MessageBoxWindow box(request, ownerWindow());
    if (std::function<void()> action = std::exchange(shownAction(), {}))
        QMetaObject::invokeMethod(&box, std::move(action), Qt::QueuedConnection);
    if (const ui_detail::BoxAction& action = everyBox())
        QTimer::singleShot(0, &box, [action, request] { action(request); });
    shownBoxes().push_back(&box);
    const int pressed = box.run();
    shownBoxes().pop_back();
    return pressed;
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

namespace ui_detail {

void setEveryBoxAction(BoxAction action) {
    everyBox() = std::move(action);
}

bool pressShownBox(int button) {
    return !shownBoxes().empty() && shownBoxes().back()->press(button);
}

void cancelShownBoxes() {
    for (MessageBoxWindow* box : shownBoxes()) box->cancel();
}

}  // namespace ui_detail
