// A dialog's push button as a Qt push button; a click posts WM_COMMAND (id, BN_CLICKED).
#pragma once

#include <memory>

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
    QPushButton* button() const { return m_button.get(); }
    void setText(const std::u16string& text) override;
    std::u16string text() const override;

  private:
    // A child of the dialog's widget for its place there; deleted here, before the dialog's
    // widget goes.
    std::unique_ptr<QPushButton> m_button;
};

}  // namespace ui_detail
