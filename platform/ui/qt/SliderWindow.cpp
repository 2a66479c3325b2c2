// Sliders over QSlider; the custom-draw notification comes before each paint.
#include "platform/ui/qt/SliderWindow.h"

#include <QPaintEvent>
#include <QSlider>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

class NotifyingSlider : public QSlider {
  public:
    NotifyingSlider(SliderWindow& owner, QWidget* parent)
        : QSlider(Qt::Horizontal, parent), m_owner(owner) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_owner.notifyCustomDraw()) QSlider::paintEvent(event);
    }

  private:
    SliderWindow& m_owner;
};

}  // namespace

SliderWindow::SliderWindow(TopWindow& top, int id, bool ticksOnTop, const QRect& geometry)
    : Window(&top, id), m_slider(new NotifyingSlider(*this, top.widget())) {
    m_slider->setGeometry(geometry);
    m_slider->setTickPosition(ticksOnTop ? QSlider::TicksAbove : QSlider::TicksBelow);
    m_slider->setRange(0, 100);
}

SliderWindow::~SliderWindow() {
    delete m_slider;
}

QWidget* SliderWindow::widget() const {
    return m_slider;
}

void SliderWindow::setRange(int low, int high, bool redraw) {
    m_slider->setRange(low, high);
    if (redraw) m_slider->update();
}

void SliderWindow::setTickFrequency(int every) {
    m_slider->setTickInterval(every);
}

void SliderWindow::setPosition(int position) {
    m_slider->setValue(position);
}

int SliderWindow::position() const {
    return m_slider->value();
}

bool SliderWindow::notifyCustomDraw() {
    NMHDR header;
    header.hwndFrom = top().defaultHandle(id());
    header.idFrom = UINT_PTR(id());
    header.code = NM_CUSTOMDRAW;
    // 0 asks for the usual drawing, as the handheld's CDRF_DODEFAULT does.
    return top().owner().SendMessage(WM_NOTIFY, WPARAM(id()), reinterpret_cast<LPARAM>(&header)) ==
           0;
}

}  // namespace ui_detail
