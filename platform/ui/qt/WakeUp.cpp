// Wake-ups ride on Qt's queued invocations, which any thread may make; only a shared state made
// on the user-interface thread crosses threads, and whether the window still lives is looked at
// only on that thread.
#include "platform/ui/WakeUp.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <memory>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/TopWindow.h"
#include "platform/ui/qt/Window.h"

namespace {

struct Target {
    CWnd* wnd;
    std::weak_ptr<void> life;
    UINT message;
};

}  // namespace

std::function<void()> MakeWakeUp(CWnd& wnd, UINT message) {
    std::weak_ptr<void> life;
    if (wnd.m_hWnd != nullptr) life = wnd.m_hWnd->top().lifeToken();
    auto target = std::make_shared<const Target>(Target{&wnd, std::move(life), message});
    return [target] {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr) return;
        QMetaObject::invokeMethod(
            app,
            [target] {
                if (!target->life.expired()) target->wnd->SendMessage(target->message, 0, 0);
            },
            Qt::QueuedConnection);
    };
}
