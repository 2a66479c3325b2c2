// A dialog's slider (trackbar) as a Qt slider. Every time it paints, it first asks its dialog
// with the custom-draw notification, so that the dialog can refresh what goes with it.
#pragma once

#include <memory>

#include <QRect>

#include "platform/ui/qt/Window.h"

class QSlider;

namespace ui_detail {

class SliderWindow : public Window {
  public:
    // geometry in host pixels of the dialog's widget; ticksOnTop for TBS_TOP
    SliderWindow(TopWindow& top, int id, bool ticksOnTop, const QRect& geometry);
    ~SliderWindow() override;

    QWidget* widget() const override;
    QSlider* slider() const { return m_slider.get(); }

    void setRange(int low, int high, bool redraw);
    void setTickFrequency(int every);
    void setPosition(int position);
    int position() const;

    // Sends NM_CUSTOMDRAW to the dialog; true when the slider is to draw itself as usual.
    bool notifyCustomDraw();

  private:
    // A child of the dialog's widget for its place there; deleted here, before the dialog's
    // widget goes.
    std::unique_ptr<QSlider> m_slider;
};

}  // namespace ui_detail
