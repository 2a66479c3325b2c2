// A message box at the zoom of the device screen, as the handheld's: no wider than its screen, in
// the font of its dialogs, its icon and buttons grown with the zoom. A plain desktop box keeps the
// desktop's size, which beside a zoomed window is a third of the scale of everything around it at
// zoom 3, and at zoom 1 wider than the screen it stands for. Like every device window it is a
// child of the screen window, centred over the window it stands over.
#pragma once

#include <QEventLoop>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/MessageBox.h"

class QPushButton;

namespace ui_detail {

class ScreenWindow;

class MessageBoxWindow : public QWidget {
  public:
    static constexpr int kScreenWidth = 240;

    // over: the device window the box stands over, or null for the whole screen.
    MessageBoxWindow(const MessageBoxRequest& request, const QWidget* over);
    ~MessageBoxWindow() override;

    // Runs the box modally: IDOK for a plain box, IDYES or IDNO for a question (Escape and the
    // close box answer No; Enter the default, Yes or OK).
    int run();
    // Clicks the button that answers result; false when the box has none.
    bool press(int result);
    // Ends the box as its close box would, once control is back in its loop.
    void cancel();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    MessageBoxWindow(const MessageBoxRequest& request, const QWidget* over,
                     std::shared_ptr<ScreenWindow> screen);
    void done(int result);

    std::shared_ptr<ScreenWindow> m_screen;
    bool m_yesNo;
    std::vector<std::pair<int, QPushButton*>> m_buttons;
    QEventLoop m_loop;
    int m_result = 0;
};

}  // namespace ui_detail
