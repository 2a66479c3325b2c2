// "zoom=N" lines under a "[Desktop]" header, so that a person can read and change the file; a
// line the reader does not know is left out of the next write.
#include "platform/ui/qt/DesktopSettings.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include "platform/base/HostFolders.h"

namespace ui_detail::desktop_settings {

namespace {

std::filesystem::path& current() {
    static std::filesystem::path path =
        HostFolders::Base("XDG_CONFIG_HOME", ".config") / "skrivo" / "desktop.conf";
    return path;
}

QString qtPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

}  // namespace

void setFile(const std::filesystem::path& file) {
    current() = file;
}

const std::filesystem::path& file() {
    return current();
}

std::optional<int> readZoom() {
    if (current().empty()) return std::nullopt;
    QFile in(qtPath(current()));
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    // A settings file is a few lines; anything much longer is not one.
    const QByteArray text = in.read(64 * 1024);
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.startsWith("zoom=")) continue;
        bool ok = false;
        const int zoom = trimmed.mid(5).trimmed().toInt(&ok);
        if (ok && zoom >= 1) return zoom;
    }
    return std::nullopt;
}

bool writeZoom(int zoom) {
    if (current().empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(current().parent_path(), ignored);
    QSaveFile out(qtPath(current()));
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write("[Desktop]\nzoom=" + QByteArray::number(zoom) + "\n");
    return out.commit();
}

}  // namespace ui_detail::desktop_settings
