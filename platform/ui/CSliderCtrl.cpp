// Slider handles: every operation goes to the slider the handle stands for.
#include "platform/ui/CSliderCtrl.h"

#include "platform/ui/qt/SliderWindow.h"

namespace {

// Null for an unbound handle or a window of another kind. The setters then do nothing and report
// nothing.
ui_detail::SliderWindow* sliderOf(ui_detail::Window* window) {
    return dynamic_cast<ui_detail::SliderWindow*>(window);
}

}  // namespace

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    if (ui_detail::SliderWindow* slider = sliderOf(m_hWnd)) slider->setRange(nMin, nMax, bRedraw);
}

void CSliderCtrl::SetTicFreq(int nFreq) {
    if (ui_detail::SliderWindow* slider = sliderOf(m_hWnd)) slider->setTickFrequency(nFreq);
}

void CSliderCtrl::SetPos(int nPos) {
    if (ui_detail::SliderWindow* slider = sliderOf(m_hWnd)) slider->setPosition(nPos);
}

int CSliderCtrl::GetPos() const {
    const ui_detail::SliderWindow* slider = sliderOf(m_hWnd);
    // A result of 0 does not prove that the slider is missing, as a range may include 0.
    return slider ? slider->position() : 0;
}

// Limits this handle to slider windows, including classes derived from SliderWindow.
bool CSliderCtrl::CanStandFor(const ui_detail::Window& window) const {
    return dynamic_cast<const ui_detail::SliderWindow*>(&window) != nullptr;
}
