// A dialog's push button as a Qt push button; a click posts WM_COMMAND (id, BN_CLICKED).
#pragma once

#include <QRect>
#include <string>

#include "platform/ui/qt/Window.h"

class QPushButton;

namespace ui_detail {

class ButtonWindow : public Window {
  public:
    ButtonWindow(TopWindow& top, int id, const std::u16string& text, bool isDefault,
                 const QRect& geometry);
    ~ButtonWindow() override;

    QWidget* widget() const override;
    QPushButton* button() const { return m_button; }
    void setText(const std::u16string& text) override;
    std::u16string text() const override;

  private:
    QPushButton* m_button;
};

}  // namespace ui_detail
