// A dialog's edit box as a Qt line edit: one line that scrolls sideways, with or without a
// border, read-only where the template says so.
#pragma once

#include <memory>

#include <QRect>
#include <string>

#include "platform/ui/qt/Window.h"

class QLineEdit;

namespace ui_detail {

class EditWindow : public Window {
  public:
    // geometry in host pixels of the dialog's widget
    EditWindow(TopWindow& top, int id, bool border, bool readOnly, const QRect& geometry);
    ~EditWindow() override;

    QWidget* widget() const override;
    QLineEdit* lineEdit() const { return m_edit.get(); }
    void setText(const std::u16string& text) override;
    std::u16string text() const override;

  private:
    // A child of the dialog's widget for its place there; deleted here, before the dialog's
    // widget goes.
    std::unique_ptr<QLineEdit> m_edit;
};

}  // namespace ui_detail
