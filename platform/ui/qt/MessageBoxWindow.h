// A message box at the zoom of the device screen, as the handheld's: no wider than its screen, in
// the font of its dialogs, its icon and buttons grown with the zoom. A plain desktop box keeps the
// desktop's size, which beside a zoomed window is a third of the scale of everything around it at
// zoom 3, and at zoom 1 wider than the screen it stands for.
#pragma once

#include <QDialog>
#include <utility>
#include <vector>

#include "platform/ui/MessageBox.h"

class QLabel;
class QPushButton;

namespace ui_detail {

class MessageBoxWindow : public QDialog {
  public:
    static constexpr int kScreenWidth = 240;

    MessageBoxWindow(const MessageBoxRequest& request, int zoom, QWidget* parent);

    // Runs the box modally: IDOK for a plain box, IDYES or IDNO for a question (Escape and the
    // close box answer No; Enter the default, Yes or OK).
    int run();
    // Clicks the button that answers result; false when the box has none.
    bool press(int result);

  private:
    bool m_yesNo;
    std::vector<std::pair<int, QPushButton*>> m_buttons;
};

// The zoom boxes are shown at: the application window's, or that of a window made now.
int messageBoxZoom();

}  // namespace ui_detail
