// The Qt combo box only shows the state; the list and selection are ComboWindow's, so that typed
// text clears the selection as on the handheld. The list reaches Qt as one batch, once the loop
// runs or something looks at the Qt widget: handing it over at every change would make a dialog
// that adds N items one by one cost N * N / 2 insertions (ten thousand pages: fifty million).
#include "platform/ui/qt/DialogComboWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include "platform/ui/qt/Post.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

DialogComboWindow::DialogComboWindow(TopWindow& top, int id, bool editable, const QRect& geometry)
    : ComboWindow(top, id), m_combo(new QComboBox(top.widget())) {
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
}

}  // namespace ui_detail
