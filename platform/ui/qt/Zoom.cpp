// The zoom rule, read afresh for every window so that a test or the environment can change it.
#include "platform/ui/qt/Zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ui/qt/DesktopSettings.h"

namespace ui_detail {

namespace {

// Picks a whole-number zoom from 1 to 16 for a window. crispStep finds the step that the other
// rules round to, and zoomForNewWindow tries the sources in order until one gives a value. The
// override and the chosen zoom are globals in which 0 means unset, so setting either affects only
// later calls.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kMaxZoom = 16;
int g_override = 0;
int g_chosen = 0;

int zoomFromEnvironment() {
    const char* text = std::getenv("SKRIVO_ZOOM");
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing characters reject the whole value, so "3x" counts as unset; a number too long for
    // strtol comes back at the limit of long and fails the range test.
    if (*end != '\0' || value < 1 || value > kMaxZoom) return 0;
    return int(value);
}

int crispStep(double ratio) {
    // At ratio 1.25 the products are 1.25, 2.5, 3.75 and 5, so the step is 4. The tolerance
    // absorbs floating-point error.
    for (int step = 1; step <= kMaxZoom; ++step)
        if (std::abs(step * ratio - std::round(step * ratio)) < 1e-3) return step;
    return 1;
}

}  // namespace

int crispZoom(int zoom, double ratio) {
    const int step = crispStep(ratio);
    // Rounds up to a multiple of step: zoom 3 with step 2 gives (3 + 1) / 2 * 2 = 4.
    const int crisp = (std::max(zoom, 1) + step - 1) / step * step;
    return crisp <= kMaxZoom ? crisp : std::clamp(zoom, 1, kMaxZoom);
}

int defaultZoom(int availableHeight, double ratio) {
    const int step = crispStep(ratio);
    const int fits = std::clamp(availableHeight * 2 / 3 / kScreenHeight, 1, kMaxZoom);
    if (fits >= step) return fits / step * step;
    // At ratio 1.25 the step is 4. A height of 1400 gives fits 2, but 4 * 320 = 1280 still fits,
    // so 4 is used; a height of 1040 falls through to 1040 / 320 = 3.
    if (step * kScreenHeight <= availableHeight) return step;
    return std::clamp(availableHeight / kScreenHeight, 1, kMaxZoom);
}

int displayScale(int zoom, double ratio) {
    return std::max(1, int(std::lround(zoom * ratio)));
}

int largestZoom(QSize available, double ratio) {
    const int step = crispStep(ratio);
    const int fits = std::min(available.width() / kScreenWidth, available.height() / kScreenHeight);
    const int crisp = std::min(fits, kMaxZoom) / step * step;
    return crisp >= step ? crisp : std::clamp(fits, 1, kMaxZoom);
}

int steppedZoom(int current, ZoomStep step, QSize available, double ratio) {
    const int crisp = crispStep(ratio);
    const int largest = largestZoom(available, ratio);
    switch (step) {
        case ZoomStep::Larger:
            return std::min(largest, std::max(crisp, crispZoom(current, ratio) + crisp));
        case ZoomStep::Smaller:
            // The lower bound is capped at largest because std::clamp needs its bounds in order,
            // and largest is below the step when no crisp zoom fits.
            return std::clamp(crispZoom(current, ratio) - crisp, std::min(crisp, largest), largest);
        case ZoomStep::Default:
            break;
    }
    return std::min(largest, defaultZoom(available.height(), ratio));
}

int zoomForNewWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    if (g_override > 0) return crispZoom(g_override, ratio);
    if (g_chosen > 0) return crispZoom(g_chosen, ratio);
    if (const int fromEnv = zoomFromEnvironment(); fromEnv > 0) return crispZoom(fromEnv, ratio);
    if (screen == nullptr) return 1;
    const QSize available = screen->availableGeometry().size();
    // A zoom kept on a larger screen, or at another pixel ratio, comes back as near as fits.
    if (const std::optional<int> kept = desktop_settings::readZoom())
        return std::min(crispZoom(*kept, ratio), largestZoom(available, ratio));
    return defaultZoom(available.height(), ratio);
}

void setZoomOverride(int zoom) {
    g_override = std::clamp(zoom, 0, kMaxZoom);
    g_chosen = 0;
}

void setChosenZoom(int zoom) {
    g_chosen = std::clamp(zoom, 0, kMaxZoom);
}

}  // namespace ui_detail
