// Static controls over QLabel.
#include "platform/ui/qt/StaticWindow.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <algorithm>

#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

StaticWindow::StaticWindow(TopWindow& top, int id, const std::u16string& text,
                           const QRect& geometry)
    : Window(&top, id), m_label(new QLabel(toQString(text), top.widget())) {
    m_label->setGeometry(geometry);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    fitText();
}

StaticWindow::StaticWindow(TopWindow& top, int id, const Surface& picture, const QPoint& at)
    : Window(&top, id), m_label(new QLabel(top.widget())) {
    const QImage image(reinterpret_cast<const uchar*>(picture.data()), picture.width(),
                       picture.height(), qsizetype(picture.bytesPerRow()), QImage::Format_RGB32);
    const int zoom = top.zoom();
    m_label->setPixmap(
        QPixmap::fromImage(image.scaled(picture.width() * zoom, picture.height() * zoom,
                                        Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    m_label->setGeometry(at.x(), at.y(), picture.width() * zoom, picture.height() * zoom);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

StaticWindow::~StaticWindow() = default;

QWidget* StaticWindow::widget() const {
    return m_label.get();
}

void StaticWindow::setText(const std::u16string& text) {
    m_label->setText(toQString(text));
    fitText();
}

// The desktop's font runs wider than the handheld's: a text in a box one line high that would not
// fit is drawn narrower (to three quarters at most) rather than wrapped out of sight; a taller
// box wraps it.
void StaticWindow::fitText() {
    QFont font = m_label->parentWidget()->font();
    const QFontMetrics metrics(font);
    const bool oneLine = m_label->height() < 2 * metrics.lineSpacing();
    m_label->setWordWrap(!oneLine);
    const int advance = metrics.horizontalAdvance(m_label->text());
    if (oneLine && advance > m_label->width())
        font.setStretch(std::max(75, m_label->width() * 100 / advance));
    m_label->setFont(font);
}

std::u16string StaticWindow::text() const {
    return toU16(m_label->text());
}

}  // namespace ui_detail
