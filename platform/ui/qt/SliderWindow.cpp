// Sliders over QSlider; the custom-draw notification comes before each paint.
#include "platform/ui/qt/SliderWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

// Asks the owner before each paint and adds the tick marks after QSlider's own drawing. It keeps a
// reference to the owner, which therefore has to outlive it; SliderWindow holds it in a
// unique_ptr.
class NotifyingSlider : public QSlider {
  public:
    NotifyingSlider(SliderWindow& owner, QWidget* parent)
        : QSlider(Qt::Horizontal, parent), m_owner(owner) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        // When the dialog answers with anything but 0, neither the slider nor its ticks are drawn
        // in this paint.
        if (!m_owner.notifyCustomDraw()) return;
        QSlider::paintEvent(event);
        paintTicks();
    }

  private:
    // A style sheet leaves the ticks out: they are drawn here, one at each tick position, above
    // or below the knob.
    void paintTicks() {
        // An interval of 0 would also keep the loop below from ever ending.
        if (tickPosition() == NoTicks || tickInterval() <= 0) return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const int z = m_zoom;
        // Marks are 3 zoomed pixels high. Above, they start 4 over the knob's top, which leaves a
        // gap of one: at zoom 2 with the knob's top at 20, they fill rows 12 to 17.
        const int top =
            tickPosition() == TicksAbove ? handle.top() - 4 * z : handle.bottom() + 2 * z;
        QPainter painter(this);
        for (int value = minimum(); value <= maximum(); value += tickInterval()) {
            // The knob's left edge travels the groove's width less its own, so half a knob is
            // added to reach its centre and half a mark taken off. With a groove of 216 from 0, a
            // knob of 16, zoom 2 and range 0 to 100, value 50 gives 0 + 8 - 1 + 100 = 107.
            const int x = groove.left() + handle.width() / 2 - z / 2 +
                          QStyle::sliderPositionFromValue(minimum(), maximum(), value,
                                                          groove.width() - handle.width());
            painter.fillRect(x, top, z, 3 * z, QColor(64, 64, 64));
        }
    }

  public:
    int m_zoom = 1;

  private:
    SliderWindow& m_owner;
};

}  // namespace

SliderWindow::SliderWindow(TopWindow& top, int id, bool ticksOnTop, const QRect& geometry)
    : Window(&top, id), m_slider(new NotifyingSlider(*this, top.widget())) {
    m_slider->setGeometry(geometry);
    m_slider->setTickPosition(ticksOnTop ? QSlider::TicksAbove : QSlider::TicksBelow);
    m_slider->setRange(0, 100);
    // The style's sizes are in host pixels: the channel and the knob grow with the zoom.
    const int z = top.zoom();
    // The cast holds because the constructor always makes a NotifyingSlider; the zoom must be set
    // before the first paint, or the ticks come out at zoom 1.
    static_cast<NotifyingSlider*>(m_slider.get())->m_zoom = z;
    // The negative margin lets the knob stand out of the channel: at zoom 2 the channel is 6
    // pixels high and the knob reaches 10 past it on either side.
    m_slider->setStyleSheet(
        QStringLiteral(
            "QSlider::groove:horizontal { height: %1px; background: #d8d8d8; border: %2px solid "
            "#808080; }"
            "QSlider::sub-page:horizontal { background: #3c8ce0; border: %2px solid #2a64a8; }"
            "QSlider::handle:horizontal { width: %3px; margin: -%4px 0; background: #f4f4f4;"
            " border: %2px solid #606060; border-radius: %2px; }")
            .arg(3 * z)
            .arg(z)
            .arg(8 * z)
            .arg(5 * z));
}

// Defined here, where QSlider is a complete type, as the unique_ptr needs to delete it.
SliderWindow::~SliderWindow() = default;

QWidget* SliderWindow::widget() const {
    return m_slider.get();
}

void SliderWindow::setRange(int low, int high, bool redraw) {
    // QSlider moves a value outside the new range to its nearest end, so set the range before the
    // position: 150 set under the initial 0 to 100 stays at 100.
    m_slider->setRange(low, high);
    if (redraw) m_slider->update();
}

void SliderWindow::setTickFrequency(int every) {
    // Counted in slider values: 10 over 0 to 100 draws 11 ticks, and 0 draws none.
    m_slider->setTickInterval(every);
}

void SliderWindow::setPosition(int position) {
    m_slider->setValue(position);
}

int SliderWindow::position() const {
    return m_slider->value();
}

bool SliderWindow::notifyCustomDraw() {
    // Lives on the stack for the length of the SendMessage call, so the dialog must not keep the
    // pointer. Its handler runs inside the slider's paint event.
    NMHDR header;
    header.hwndFrom = top().defaultHandle(id());
    header.idFrom = UINT_PTR(id());
    header.code = NM_CUSTOMDRAW;
    // 0 asks for the usual drawing, as the handheld's CDRF_DODEFAULT does.
    return top().owner().SendMessage(WM_NOTIFY, WPARAM(id()), reinterpret_cast<LPARAM>(&header)) ==
           0;
}

}  // namespace ui_detail
