// A combo box of the command bar: the bar draws it and opens its list.
#pragma once

#include "platform/ui/qt/ComboWindow.h"

namespace ui_detail {

class BarComboWindow : public ComboWindow {
  public:
    BarComboWindow(TopWindow& top, int id, int width) : ComboWindow(top, id), m_width(width) {}

    int width() const { return m_width; }
    CRect clientRect() const override;
    using ComboWindow::items;

  protected:
    void itemsChanged() override;
    void selectionChanged() override;

  private:
    int m_width;
};

}  // namespace ui_detail
