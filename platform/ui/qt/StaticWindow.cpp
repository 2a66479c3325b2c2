// Static controls over QLabel.
#include "platform/ui/qt/StaticWindow.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

StaticWindow::StaticWindow(TopWindow& top, int id, const std::u16string& text,
                           const QRect& geometry)
    : Window(&top, id), m_label(new QLabel(toQString(text), top.widget())) {
    m_label->setGeometry(geometry);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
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

StaticWindow::~StaticWindow() {
    delete m_label;
}

QWidget* StaticWindow::widget() const {
    return m_label;
}

void StaticWindow::setText(const std::u16string& text) {
    m_label->setText(toQString(text));
}

std::u16string StaticWindow::text() const {
    return toU16(m_label->text());
}

}  // namespace ui_detail
