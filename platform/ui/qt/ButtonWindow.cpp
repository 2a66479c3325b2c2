// Push buttons.
#include "platform/ui/qt/ButtonWindow.h"

#include <QPushButton>

#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

// Wraps a Qt button so that its clicks reach the dialog as posted commands; the message waits in
// the queue, so its handler runs after Qt's own click handling has returned.
ButtonWindow::ButtonWindow(TopWindow& top, int id, const std::u16string& text, bool isDefault,
                           const QRect& geometry)
    : Window(&top, id), m_button(new QPushButton(toQString(text), top.widget())) {
    m_button->setGeometry(geometry);
    m_button->setDefault(isDefault);
    // Qt makes buttons inside a QDialog auto-default, which would let a focused one take Enter
    // from the default button.
    m_button->setAutoDefault(false);
    QObject::connect(m_button.get(), &QPushButton::clicked, m_button.get(), [this] {
        this->top().postMessage(WM_COMMAND, MAKEWPARAM(WORD(this->id()), WORD(BN_CLICKED)), 0);
    });
}

ButtonWindow::~ButtonWindow() = default;

QWidget* ButtonWindow::widget() const {
    return m_button.get();
}

void ButtonWindow::setText(const std::u16string& text) {
    m_button->setText(toQString(text));
}

std::u16string ButtonWindow::text() const {
    return toU16(m_button->text());
}

}  // namespace ui_detail
