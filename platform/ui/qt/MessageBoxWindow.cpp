// The box is laid out in device pixels times the zoom: 6-pixel margins, a 32-pixel icon, text
// wrapped to what is left of the 240-pixel screen, buttons of 75 x 23.
#include "platform/ui/qt/MessageBoxWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/qt/ScreenWindow.h"
#include "platform/ui/qt/Text.h"

namespace ui_detail {

namespace {

constexpr int kMargin = 6;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kFontPixels = 11;  // the dialogs' 8-point System font

QStyle::StandardPixmap iconFor(unsigned type) {
    switch (type & 0xF0u) {
        case MB_ICONERROR:
            return QStyle::SP_MessageBoxCritical;
        case MB_ICONQUESTION:
            return QStyle::SP_MessageBoxQuestion;
        case MB_ICONEXCLAMATION:
            return QStyle::SP_MessageBoxWarning;
        default:
            return QStyle::SP_CustomBase;
    }
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(const MessageBoxRequest& request, const QWidget* over)
    : MessageBoxWindow(request, over, ScreenWindow::acquire()) {}

MessageBoxWindow::MessageBoxWindow(const MessageBoxRequest& request, const QWidget* over,
                                   std::shared_ptr<ScreenWindow> screen)
    : QWidget(screen.get()),
      m_screen(std::move(screen)),
      m_yesNo((request.type & 0x0Fu) == MB_YESNO) {
    const int z = m_screen->zoom();
    hide();
    // Painted whole, as a window of the desktop is: the palette's window colour under the layout.
    setAutoFillBackground(true);
    setWindowTitle(toQString(request.caption));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kFontPixels * z);
    setFont(font);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(kMargin * z, kMargin * z, kMargin * z, kMargin * z);
    top->setSpacing(kMargin * z);
    top->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    row->setSpacing(kMargin * z);
    int textWidth = (kScreenWidth - 2 * kMargin) * z;
    if (const QStyle::StandardPixmap icon = iconFor(request.type); icon != QStyle::SP_CustomBase) {
        auto* picture = new QLabel(this);
        // The icon at the device's size, enlarged in squares as the window's pictures are: the
        // desktop's icon set may have no larger picture to give.
        const QPixmap device = style()->standardIcon(icon).pixmap(kIconSize, kIconSize);
        picture->setPixmap(device.scaled(kIconSize * z, kIconSize * z, Qt::KeepAspectRatio,
                                         Qt::FastTransformation));
        picture->setFixedSize(kIconSize * z, kIconSize * z);
        row->addWidget(picture, 0, Qt::AlignTop);
        textWidth -= (kIconSize + kMargin) * z;
    }
    auto* text = new QLabel(toQString(request.text), this);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setMaximumWidth(textWidth);
    row->addWidget(text, 1);
    top->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kMargin * z);
    buttons->addStretch();
    auto addButton = [&](const QString& label, int result) {
        auto* button = new QPushButton(label, this);
        // As in a dialog of the desktop: the focused button answers Enter, and looks it.
        button->setAutoDefault(true);
        button->setFixedSize(kButtonWidth * z, kButtonHeight * z);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(button);
        m_buttons.emplace_back(result, button);
        return button;
    };
    QPushButton* first =
        m_yesNo ? addButton(QStringLiteral("Yes"), IDYES) : addButton(QStringLiteral("OK"), IDOK);
    if (m_yesNo) addButton(QStringLiteral("No"), IDNO);
    first->setDefault(true);
    first->setFocus();
    buttons->addStretch();
    top->addLayout(buttons);

    // Centred over the window it stands over, on whole device pixels, and kept on the screen.
    adjustSize();
    const QRect room = m_screen->rect();
    QRect geometry(QPoint(0, 0), size());
    geometry.moveCenter((over != nullptr ? over->geometry() : room).center());
    const int x = std::clamp(geometry.left(), 0, std::max(0, room.width() - width()));
    const int y = std::clamp(geometry.top(), 0, std::max(0, room.height() - height()));
    move(x / z * z, y / z * z);
}

MessageBoxWindow::~MessageBoxWindow() {
    m_screen->withdraw(*this);
}

bool MessageBoxWindow::press(int result) {
    for (const auto& [answer, button] : m_buttons)
        if (answer == result) {
            button->click();
            return true;
        }
    return false;
}

int MessageBoxWindow::run() {
    m_screen->bringUp(*this, true);
    m_loop.exec();
    m_screen->withdraw(*this);
    return m_result;
}

void MessageBoxWindow::done(int result) {
    m_result = result;
    m_loop.exit(0);
}

void MessageBoxWindow::cancel() {
    // Escape or the close box.
    done(m_yesNo ? IDNO : IDOK);
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
            case Qt::Key_Escape:
                cancel();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                m_buttons.front().second->click();
                return;
            default:
                break;
        }
    }
    QWidget::keyPressEvent(event);
}

void MessageBoxWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    cancel();
}

bool MessageBoxWindow::focusNextPrevChild(bool next) {
    return focusWithin(*this, next);
}

}  // namespace ui_detail
