// The zoom steps over the live windows, and the zoom kept for the next start.
#include "platform/ui/DesktopZoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/qt/DesktopSettings.h"
#include "platform/ui/qt/TopWindow.h"
#include "platform/ui/qt/Zoom.h"

bool StepDesktopZoom(DesktopZoomStep step) {
    using namespace ui_detail;
    TopWindow* main = nullptr;
    for (TopWindow* top : TopWindow::all())
        if (top->isAppWindow()) main = top;
    const QScreen* screen = main ? main->widget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return false;
    const int current = main ? main->zoom() : zoomForNewWindow();
    const ZoomStep as = step == DesktopZoomStep::Larger    ? ZoomStep::Larger
                        : step == DesktopZoomStep::Smaller ? ZoomStep::Smaller
                                                           : ZoomStep::Default;
    const int zoom =
        steppedZoom(current, as, screen->availableGeometry().size(), screen->devicePixelRatio());
    if (zoom == current) return false;
    if (main != nullptr) {
        main->screenWindow().setZoom(zoom);
        for (TopWindow* top : TopWindow::all()) top->followZoom();
    }
    setChosenZoom(zoom);
    // Kept for the next start where the file can be written; otherwise for this run only.
    desktop_settings::writeZoom(zoom);
    return true;
}
