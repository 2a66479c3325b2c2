// The Qt combo box only shows the state; the list and selection are ComboWindow's, so that typed
// text clears the selection as on the handheld.
#include "platform/ui/qt/DialogComboWindow.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

DialogComboWindow::DialogComboWindow(TopWindow& top, int id, bool editable, const QRect& geometry)
    : ComboWindow(top, id), m_combo(new QComboBox(top.widget())) {
    m_combo->setEditable(editable);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setGeometry(geometry);
    QObject::connect(m_combo, &QComboBox::activated, m_combo,
                     [this](int index) { userChose(index); });
    if (QLineEdit* edit = m_combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, m_combo, [this] { userTyped(); });
}

DialogComboWindow::~DialogComboWindow() {
    delete m_combo;
}

QWidget* DialogComboWindow::widget() const {
    return m_combo;
}

void DialogComboWindow::itemsChanged() {
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    for (const std::u16string& text : items()) m_combo->addItem(toQString(text));
    m_combo->setCurrentIndex(selection());
}

void DialogComboWindow::selectionChanged() {
    const QSignalBlocker quiet(m_combo);
    m_combo->setCurrentIndex(selection());
}

}  // namespace ui_detail
