// Edit boxes over QLineEdit.
#include "platform/ui/qt/EditWindow.h"

#include <QLineEdit>

#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

EditWindow::EditWindow(TopWindow& top, int id, bool border, bool readOnly, const QRect& geometry)
    : Window(&top, id), m_edit(new QLineEdit(top.widget())) {
    m_edit->setGeometry(geometry);
    m_edit->setFrame(border);
    m_edit->setReadOnly(readOnly);
    // A borderless box is a label that can be selected: it takes the dialog's own background.
    // Its text stands on the same line as a static text's beside it.
    if (!border) {
        m_edit->setStyleSheet(QStringLiteral("background: transparent"));
        m_edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_edit->setTextMargins(0, 0, 0, 0);
    }
}

EditWindow::~EditWindow() = default;

QWidget* EditWindow::widget() const {
    return m_edit.get();
}

// A new text shows from its start, as the handheld's edit box shows a text set into it.
void EditWindow::setText(const std::u16string& text) {
    const QString value = toQString(text);
    if (m_edit->text() == value) return;
    m_edit->setText(value);
    m_edit->setCursorPosition(0);
}

std::u16string EditWindow::text() const {
    return toU16(m_edit->text());
}

}  // namespace ui_detail
