// A dialog's combo box as a Qt combo box: a drop-down list, or editable for CBS_DROPDOWN.
#pragma once

#include <QRect>
#include <memory>

#include "platform/ui/qt/ComboWindow.h"

class QComboBox;

namespace ui_detail {

class DialogComboWindow : public ComboWindow {
  public:
    // geometry in host pixels of the dialog's widget
    DialogComboWindow(TopWindow& top, int id, bool editable, const QRect& geometry);
    ~DialogComboWindow() override;

    QWidget* widget() const override;
    // The Qt combo box, showing the list as it is now.
    QComboBox* comboBox();

  protected:
    void itemsChanged() override;
    void selectionChanged() override;

  private:
    // Hands the whole list to Qt in one insertion, if it changed since the last time.
    void showItems();

    // A child of the dialog's widget for its place there; deleted here, before the dialog's
    // widget goes.
    std::unique_ptr<QComboBox> m_combo;
    bool m_itemsStale = false;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

}  // namespace ui_detail
