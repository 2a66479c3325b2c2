// The zoom rule, read afresh for every window so that a test or the environment can change it.
#include "platform/ui/qt/Zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace ui_detail {

namespace {

constexpr int kScreenHeight = 320;
constexpr int kMaxZoom = 16;
int g_override = 0;

int zoomFromEnvironment() {
    const char* text = std::getenv("SKRIVO_ZOOM");
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > kMaxZoom) return 0;
    return int(value);
}

int zoomFromDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    const int room = screen->availableGeometry().height() * 2 / 3;
    return std::clamp(room / kScreenHeight, 1, kMaxZoom);
}

}  // namespace

int zoomForNewWindow() {
    if (g_override > 0) return g_override;
    if (const int fromEnv = zoomFromEnvironment(); fromEnv > 0) return fromEnv;
    return zoomFromDesktop();
}

void setZoomOverride(int zoom) {
    g_override = std::clamp(zoom, 0, kMaxZoom);
}

}  // namespace ui_detail
