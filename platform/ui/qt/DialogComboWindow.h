// A dialog's combo box as a Qt combo box: a drop-down list, or editable for CBS_DROPDOWN.
#pragma once

#include <QRect>

#include "platform/ui/qt/ComboWindow.h"

class QComboBox;

namespace ui_detail {

class DialogComboWindow : public ComboWindow {
  public:
    // geometry in host pixels of the dialog's widget
    DialogComboWindow(TopWindow& top, int id, bool editable, const QRect& geometry);
    ~DialogComboWindow() override;

    QWidget* widget() const override;
    QComboBox* comboBox() const { return m_combo; }

  protected:
    void itemsChanged() override;
    void selectionChanged() override;

  private:
    QComboBox* m_combo;
};

}  // namespace ui_detail
