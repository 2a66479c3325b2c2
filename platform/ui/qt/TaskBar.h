// The task bar across the top of an application window: the window's caption and, for a window
// with WS_EX_CAPTIONOKBTN, the "ok" button.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace ui_detail {

class TaskBar {
  public:
    static constexpr int kHeight = 26;

    TaskBar(QString caption, bool hasOk) : m_caption(std::move(caption)), m_hasOk(hasOk) {}

    void setCaption(QString caption) { m_caption = std::move(caption); }
    const QString& caption() const { return m_caption; }
    bool hasOk() const { return m_hasOk; }
    // In device pixels of the bar; empty without the button.
    QRect okRect() const;
    void setOkPressed(bool pressed) { m_okPressed = pressed; }
    bool okPressed() const { return m_okPressed; }

    // width x kHeight
    QImage render(int width) const;

  private:
    QString m_caption;
    bool m_hasOk;
    bool m_okPressed = false;
};

}  // namespace ui_detail
