// The shown image of a top-level window: what its host widget shows, in display pixels (an
// application window's task bar, its screen at the zoom and its command bar). A present renders
// a part of it afresh from the screen or a bar and marks that part of the host for its paint,
// which Qt runs once for all of them when the event loop next turns (so a burst of queued moves is
// drawn move by move and shown in one paint); the host's paint copies the exposed part of the
// image one to one.
#pragma once

#include <QImage>
#include <QPoint>

#include "platform/gdi/GdiTypes.h"

class QPaintDevice;
class QRegion;
class QWidget;
class Surface;

namespace ui_detail {

class CommandBarWindow;
class Placement;
class TaskBar;

class Presenter {
  public:
    // Borrows all four for its life. taskBar: null for a window without one.
    Presenter(const Placement& placement, const Surface& screen, QWidget& host,
              const TaskBar* taskBar);
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The shown image made again for the placement's zoom now; presentAll fills it.
    void rezoom();

    // Until it is set, an application window shows a blank command bar.
    void setCommandBar(const CommandBarWindow* bar) { m_commandBar = bar; }

    // Display pixels per device pixel: the zoom times the screen's pixel ratio, whole.
    int displayScale() const { return m_displayScale; }
    const QImage& shown() const { return m_shown; }
    int presentCount() const { return m_presents; }

    // Shows a block of the screen (client pixels) as it is now: enlarged into the shown image at
    // once and that part of the host painted when the loop turns, as the device's screen shows
    // what is drawn on it.
    void present(const CRect& block);
    // Shows a bar as it is now, rendered again for its change.
    void presentTaskBar();
    void presentCommandBar();
    // Everything afresh: both bars rendered and the whole screen enlarged.
    void presentAll();
    // What presentAll would show now, made apart from the shown image.
    QImage renderAfresh() const;

    // The host widget's paint of region (host pixels of the widget). target: where Qt sends the
    // host's paint (its window's backing store in a paint of the window, an image in a grab or
    // render; null where it sends it nowhere else), with the redirection's offset (the negated
    // place of the widget in that device).
    void paint(QWidget& host, const QRegion& region, const QPaintDevice* target,
               QPoint redirection) const;

  private:
    void renderAll(QImage& image) const;
    void renderTaskBar(QImage& image) const;
    void renderCommandBar(QImage& image) const;
    void renderScreen(QImage& image, const QRect& block) const;

    const Placement& m_placement;
    const Surface& m_screen;
    QWidget& m_host;
    const TaskBar* m_taskBar;
    const CommandBarWindow* m_commandBar = nullptr;
    int m_displayScale;
    QImage m_shown;
    int m_presents = 0;
};

}  // namespace ui_detail
