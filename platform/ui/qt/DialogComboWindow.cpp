// The Qt combo box only shows the state; the list and selection are ComboWindow's, so that typed
// text clears the selection as on the handheld. The list reaches Qt as one batch, once the loop
// runs or something looks at the Qt widget: handing it over at every change would make a dialog
// that adds N items one by one cost N * N / 2 insertions (ten thousand pages: fifty million).
#include "platform/ui/qt/DialogComboWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/ui/qt/DeviceArt.h"
#include "platform/ui/qt/Post.h"
#include "platform/ui/qt/StylePerZoom.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

// The drop button as the command bar's: 13 device pixels wide inside the one-pixel frame.
constexpr int kArrowWidth = 13;
constexpr int kTextIndent = 3;

// The box drawn as the handheld draws it, at device resolution and shown at the zoom, so that its
// frame, drop button and arrow are crisp squares and the button is as wide as on the device (the
// desktop style's button keeps its desktop size: a third of a device button at zoom 3). The
// rectangles it reports are the ones it draws, so a tap lands where the button is shown.
class DeviceComboStyle : public QProxyStyle {
  public:
    explicit DeviceComboStyle(int zoom) : m_zoom(zoom) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect r = option->rect;
        const int z = m_zoom;
        const QRect arrow(r.right() + 1 - z - kArrowWidth * z, r.top() + z, kArrowWidth * z,
                          r.height() - 2 * z);
        switch (part) {
            case SC_ComboBoxArrow:
                return arrow;
            case SC_ComboBoxEditField:
                return QRect(r.left() + kTextIndent * z, r.top() + z,
                             arrow.left() - z - r.left() - kTextIndent * z, r.height() - 2 * z);
            default:
                return r;
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control != CC_ComboBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const int z = m_zoom;
        const QSize device(option->rect.width() / z, option->rect.height() / z);
        if (device.isEmpty()) return;
        QImage image(device, QImage::Format_RGB32);
        const QRect box(QPoint(0, 0), device);
        const bool open = (option->state & State_On) != 0 || (option->state & State_Sunken) != 0;
        const bool enabled = (option->state & State_Enabled) != 0;
        art::fill(image, box, enabled ? art::kLight : art::kFace);
        art::frame(image, box, art::kDark);
        const QRect arrow(box.right() - kArrowWidth, box.top() + 1, kArrowWidth, box.height() - 2);
        art::fill(image, arrow, art::kFace);
        art::vline(image, arrow.left() - 1, box.top() + 1, box.bottom(), art::kDark);
        if (open)
            art::sunken(image, arrow);
        else
            art::raised(image, arrow);
        const int shift = open ? 1 : 0;
        art::downArrow(image, arrow.left() + 3 + shift,
                       arrow.top() + (arrow.height() - 4) / 2 + shift, 7,
                       enabled ? art::kText : art::kShadow);
        // Squares, never a smoothed picture, whatever the painter was set up for.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(QRect(option->rect.topLeft(), device * z), image);
        painter->restore();
    }

    // The open list's scroll bar at the zoom, as the tree's.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_ScrollBarExtent ? base * m_zoom : base;
    }

  private:
    int m_zoom;
};

// The open list is a pop-up window of the desktop, which Qt places against the desktop's screen;
// it is kept inside the device screen, above the box where there is no room below it.
class ScreenComboBox : public QComboBox {
  public:
    using QComboBox::QComboBox;

    void showPopup() override {
        QComboBox::showPopup();
        QWidget* list = view()->window();
        const QWidget* screen = window();
        if (list == screen) return;
        const QRect room(screen->mapToGlobal(QPoint(0, 0)), screen->size());
        const QRect box(mapToGlobal(QPoint(0, 0)), size());
        QRect placed = list->geometry();
        if (placed.bottom() > room.bottom()) placed.moveBottom(box.top() - 1);
        if (placed.top() < room.top()) placed.moveTop(room.top());
        placed.moveLeft(std::clamp(placed.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - placed.width())));
        if (placed != list->geometry()) list->setGeometry(placed);
    }
};

}  // namespace

DialogComboWindow::DialogComboWindow(TopWindow& top, int id, bool editable, const QRect& geometry)
    : ComboWindow(top, id), m_combo(new ScreenComboBox(top.widget())) {
    m_combo->setStyle(StylePerZoom<DeviceComboStyle>(top.zoom()));
    m_combo->view()->setStyle(m_combo->style());
    m_combo->setEditable(editable);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setGeometry(geometry);
    QObject::connect(m_combo.get(), &QComboBox::activated, m_combo.get(),
                     [this](int index) { userChose(index); });
    if (QLineEdit* edit = m_combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, m_combo.get(), [this] { userTyped(); });
}

DialogComboWindow::~DialogComboWindow() = default;

QWidget* DialogComboWindow::widget() const {
    return m_combo.get();
}

QComboBox* DialogComboWindow::comboBox() {
    showItems();
    return m_combo.get();
}

void DialogComboWindow::itemsChanged() {
    if (m_itemsStale) return;
    m_itemsStale = true;
    post(m_alive, [this] { showItems(); });
}

void DialogComboWindow::selectionChanged() {
    if (m_itemsStale) return;  // showItems sets it with the list
    const QSignalBlocker quiet(m_combo.get());
    m_combo->setCurrentIndex(selection());
}

void DialogComboWindow::showItems() {
    if (!m_itemsStale) return;
    m_itemsStale = false;
    QStringList texts;
    texts.reserve(qsizetype(items().size()));
    for (const std::u16string& text : items()) texts.push_back(toQString(text));
    const QSignalBlocker quiet(m_combo.get());
    m_combo->clear();
    m_combo->addItems(texts);
    m_combo->setCurrentIndex(selection());
    // The open list is at least as wide as its longest item, so that none is cut short; its
    // scroll bar, when it has one, comes beside.
    const QFontMetrics metrics(m_combo->view()->font());
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    const int zoom = top().zoom();
    m_combo->view()->setMinimumWidth(widest + 2 * (kTextIndent + 2) * zoom +
                                     m_combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

}  // namespace ui_detail
