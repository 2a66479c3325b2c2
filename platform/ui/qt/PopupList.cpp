// The list is drawn at device resolution into an image and shown at the zoom.
#include "platform/ui/qt/PopupList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/qt/DeviceArt.h"
#include "platform/ui/qt/ScreenWindow.h"

namespace ui_detail {

// Entries are laid out in device pixels and enlarged by the zoom for the widget, while pointer and
// keys move one shared highlight. Choosing an entry records it and closes the list; the hide that
// follows withdraws it from the screen window and reports the choice to the owner. Closing also
// deletes the object, so it must be created with new and not used afterwards.
PopupList::PopupList(std::vector<Entry> entries, Style style, int current,
                     std::function<void(int)> closed)
    : PopupList(std::move(entries), style, current, std::move(closed), ScreenWindow::acquire()) {}

// The screen comes in as a parameter because the QWidget base is initialised before any member and
// needs it as parent; only then is the pointer moved into m_screen.
PopupList::PopupList(std::vector<Entry> entries, Style style, int current,
                     std::function<void(int)> closed, std::shared_ptr<ScreenWindow> screen)
    : QWidget(screen.get()),
      m_screen(std::move(screen)),
      m_entries(std::move(entries)),
      m_style(style),
      m_zoom(m_screen->zoom()),
      m_highlight(current),
      m_closed(std::move(closed)) {
    hide();
    setAttribute(Qt::WA_DeleteOnClose);
    // paintEvent covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and hovering would not
    // highlight.
    setMouseTracking(true);
    setFixedSize(deviceWidth() * m_zoom, deviceHeight() * m_zoom);
}

PopupList::~PopupList() {
    m_screen->withdraw(*this);
}

int PopupList::deviceWidth() const {
    int widest = 0;
    for (const Entry& e : m_entries) widest = std::max(widest, art::textWidth(e.text));
    // The 2 is the frame's left and right pixel. In kMenu a widest text of 40 gives 40 + 20 + 2 =
    // 62; one of 30 gives 52 and is raised to 60.
    return std::max(m_style.minWidth, widest + 2 * m_style.indent + 2);
}

int PopupList::entryTop(int index) const {
    // Starts below the frame's top line. An index equal to the entry count is valid and gives the
    // row after the last entry, which deviceHeight uses: entry, separator, entry in kMenu end at 1
    // + 18 + 7 + 18 = 44.
    int y = 1;
    for (int i = 0; i < index; ++i)
        y += m_entries[std::size_t(i)].separator ? m_style.separatorHeight : m_style.entryHeight;
    return y;
}

int PopupList::deviceHeight() const {
    return entryTop(entryCount()) + 1;
}

QRect PopupList::entryRect(int index) const {
    if (index < 0 || index >= entryCount()) return {};
    const int h =
        m_entries[std::size_t(index)].separator ? m_style.separatorHeight : m_style.entryHeight;
    return QRect(m_zoom, entryTop(index) * m_zoom, (deviceWidth() - 2) * m_zoom, h * m_zoom);
}

int PopupList::entryAt(const QPointF& pos) const {
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= width()) return -1;
    // QRect's bottom is inclusive, so a fractional position is floored to a whole row, or it could
    // fall between two entries.
    const int y = int(std::floor(pos.y()));
    for (int i = 0; i < entryCount(); ++i) {
        const QRect r = entryRect(i);
        if (y >= r.top() && y <= r.bottom()) return m_entries[std::size_t(i)].separator ? -1 : i;
    }
    return -1;
}

void PopupList::openAt(const QRect& anchor) {
    QPoint at(anchor.left(), anchor.top() - height());
    const QRect room = m_screen->rect();
    if (at.y() < room.top()) at.setY(anchor.bottom() + 1);
    // The inner max keeps clamp's upper bound from dropping below its lower one when the list is
    // wider than the screen; the left edge then wins.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
    move(at);
    setFocus();
    m_screen->openPopup(*this);
}

void PopupList::paintEvent(QPaintEvent*) {
    QImage image(deviceWidth(), deviceHeight(), QImage::Format_RGB32);
    image.fill(art::kLight);
    art::frame(image, image.rect(), art::kText);
    const int inner = deviceWidth() - 2;
    for (int i = 0; i < entryCount(); ++i) {
        const Entry& e = m_entries[std::size_t(i)];
        const int top = entryTop(i);
        if (e.separator) {
            art::hline(image, 3, deviceWidth() - 3, top + m_style.separatorHeight / 2,
                       art::kShadow);
            continue;
        }
        const QRect row(1, top, inner, m_style.entryHeight);
        const bool lit = i == m_highlight;
        if (lit) art::fill(image, row, art::kSelection);
        art::text(image, row.adjusted(m_style.indent, 0, -m_style.indent, 0), e.text,
                  Qt::AlignLeft | Qt::AlignVCenter, lit ? art::kSelectionText : art::kText);
    }
    QPainter painter(this);
    painter.drawImage(rect(), image);
}

void PopupList::mouseMoveEvent(QMouseEvent* event) {
    const int at = entryAt(event->position());
    // Hovering off the entries keeps the last highlight; dragging off them with the left button
    // held clears it.
    if (at != m_highlight && (at >= 0 || (event->buttons() & Qt::LeftButton))) {
        m_highlight = at;
        update();
    }
}

void PopupList::mousePressEvent(QMouseEvent* event) {
    mouseMoveEvent(event);
}

void PopupList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int at = entryAt(event->position());
    // A release over a separator or outside the entries leaves the list open.
    if (at >= 0) choose(at);
}

void PopupList::step(int direction) {
    const int n = entryCount();
    int i = m_highlight;
    // At most one turn round the list, so one with nothing but separators ends with the highlight
    // unchanged.
    for (int tries = 0; tries < n; ++tries) {
        // With no highlight, Down starts at the first entry and Up at the last. Adding n keeps the
        // remainder from going negative: from 0 upwards in 5 entries, (0 - 1 + 5) % 5 = 4.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (!m_entries[std::size_t(i)].separator) {
            m_highlight = i;
            update();
            return;
        }
    }
}

void PopupList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            step(-1);
            break;
        case Qt::Key_Down:
            step(1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (m_highlight >= 0) choose(m_highlight);
            break;
        case Qt::Key_Escape:
            close();
            break;
        default:
            // A local copy, because close() runs the owner's callback, which may call forget() and
            // empty m_passOn.
            if (auto passOn = m_passOn) {
                close();
                passOn(*event);
                return;
            }
            QWidget::keyPressEvent(event);
    }
}

void PopupList::choose(int index) {
    // Must be set before close(), whose hide event reports it.
    m_choice = index;
    close();
}

// As a pop-up of the desktop closes when its program loses the desktop's focus, rather than keep
// the pointer grabbed while the user works elsewhere.
void PopupList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) close();
}

void PopupList::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_screen->withdraw(*this);
    // m_closed is emptied before the call, so a further hide cannot report twice.
    if (auto closed = std::exchange(m_closed, nullptr)) closed(m_choice);
}

}  // namespace ui_detail
