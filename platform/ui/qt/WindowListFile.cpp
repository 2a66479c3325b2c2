// The list is written only where the variable is set; a program run by a user writes nothing.
#include "platform/ui/qt/WindowListFile.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QWidget>
#include <cstdlib>

#include "platform/ui/qt/ScreenWindow.h"

namespace ui_detail {

void writeWindowList(const ScreenWindow& screen) {
    const char* path = std::getenv("SKRIVO_WINDOW_LIST");
    if (path == nullptr || *path == '\0') return;
    QByteArray list;
    for (const QWidget* window : screen.stack()) {
        if (window->isHidden()) continue;
        const CRect r = screen.deviceRect(*window);
        list += QString::asprintf("%d %d %d %d ", r.left, r.top, r.right, r.bottom).toUtf8() +
                window->windowTitle().toUtf8() + '\n';
    }
    QSaveFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(list);
        file.commit();
    }
}

}  // namespace ui_detail
