// Posted tasks ride on Qt's queued invocations on the application object.
#include "platform/ui/qt/Post.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/ui/qt/Guarded.h"

namespace ui_detail {

namespace {
int g_pending = 0;
}

void post(std::weak_ptr<void> token, std::function<void()> task) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    ++g_pending;
    QMetaObject::invokeMethod(
        app,
        [token = std::move(token), task = std::move(task)] {
            --g_pending;
            if (!token.expired()) CallGuarded(task);
        },
        Qt::QueuedConnection);
}

int pendingPosts() {
    return g_pending;
}

}  // namespace ui_detail
