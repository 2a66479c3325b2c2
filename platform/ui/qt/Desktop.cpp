// Grabbing works on X11, Windows and macOS; Wayland gives nothing by design and the offscreen and
// minimal platforms have no desktop, so there the program's own picture stands in for it.
#include "platform/ui/qt/Desktop.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <optional>

namespace ui_detail {

namespace {

// Produces the device screen's background: desktopUnder first tries a live grab of the host's
// desktop and, if that fails, copies in the picture last given to setDesktopPicture. That picture
// is a single static shared by setter and reader, and empty until it is set. grab writes to the
// surface only after its last check, so the fallback starts from an untouched one.
std::optional<Surface>& picture() {
    static std::optional<Surface> thePicture;
    return thePicture;
}

bool platformCanGrab() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name == QLatin1String("windows") ||
           name == QLatin1String("cocoa");
}

bool grab(Surface& screen, const QRect& hostArea) {
    if (!platformCanGrab()) return false;
    // The centre decides which monitor is grabbed when the area spans two; the primary screen
    // serves when the centre lies on none.
    QScreen* desktop = QGuiApplication::screenAt(hostArea.center());
    if (desktop == nullptr) desktop = QGuiApplication::primaryScreen();
    if (desktop == nullptr) return false;
    // The grab counts from the screen's own corner: on a screen starting at x = 1920, an area at x
    // = 2000 is grabbed from 80.
    const QRect within = hostArea.translated(-desktop->geometry().topLeft());
    const QPixmap shot =
        desktop->grabWindow(0, within.x(), within.y(), within.width(), within.height());
    if (shot.isNull() || shot.width() < 1 || shot.height() < 1) return false;
    // The shot may have more pixels than the surface, because of the zoom or a high-density
    // screen. Fast scaling picks existing pixels instead of blending them.
    const QImage small =
        shot.toImage()
            .convertToFormat(QImage::Format_RGB32)
            .scaled(screen.width(), screen.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < screen.height(); ++y) {
        const auto* in = reinterpret_cast<const Pixel*>(small.constScanLine(y));
        Pixel* out = screen.row(y);
        for (int x = 0; x < screen.width(); ++x) out[x] = in[x] | 0xFF000000u;
    }
    return true;
}

void copyPicture(Surface& screen) {
    const std::optional<Surface>& desktop = picture();
    if (!desktop) return;
    // Only the overlap is copied, from the top left and unscaled: a picture 200 wide on a surface
    // 240 wide leaves the last 40 columns as they were.
    const int width = std::min(screen.width(), desktop->width());
    const int height = std::min(screen.height(), desktop->height());
    for (int y = 0; y < height; ++y)
        std::memcpy(screen.row(y), desktop->row(y), std::size_t(width) * sizeof(Pixel));
}

}  // namespace

void setDesktopPicture(const Surface& desktop) {
    picture() = desktop;
}

Surface desktopUnder(const QRect& hostArea, QSize size) {
    Surface screen(size.width(), size.height());
    if (!grab(screen, hostArea)) copyPicture(screen);
    return screen;
}

}  // namespace ui_detail
