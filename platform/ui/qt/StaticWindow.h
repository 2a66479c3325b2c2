// A dialog's static control: left-aligned text, or a registered bitmap at the zoom. Neither takes
// the stylus, so a tap on one reaches the dialog under it.
#pragma once

#include <memory>

#include <QRect>
#include <string>

#include "platform/gdi/Surface.h"
#include "platform/ui/qt/Window.h"

class QLabel;

namespace ui_detail {

class StaticWindow : public Window {
  public:
    StaticWindow(TopWindow& top, int id, const std::u16string& text, const QRect& geometry);
    StaticWindow(TopWindow& top, int id, const Surface& picture, const QPoint& at);
    ~StaticWindow() override;

    QWidget* widget() const override;
    void setText(const std::u16string& text) override;
    std::u16string text() const override;

  private:
    void fitText();

    // A child of the dialog's widget for its place there; deleted here, before the dialog's
    // widget goes.
    std::unique_ptr<QLabel> m_label;
};

}  // namespace ui_detail
