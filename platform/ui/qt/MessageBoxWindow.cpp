// The box is laid out in device pixels times the zoom: 6-pixel margins, a 32-pixel icon, text
// wrapped to what is left of the 240-pixel screen, buttons of 75 x 23.
#include "platform/ui/qt/MessageBoxWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"
#include "platform/ui/qt/Zoom.h"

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

MessageBoxWindow::MessageBoxWindow(const MessageBoxRequest& request, int zoom, QWidget* parent)
    : QDialog(parent), m_yesNo((request.type & 0x0Fu) == MB_YESNO) {
    const int z = std::max(1, zoom);
    setWindowTitle(toQString(request.caption));
    setModal(true);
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
    const int result = exec();
    if (result == IDOK || result == IDYES || result == IDNO) return result;
    // Escape or the close box.
    return m_yesNo ? IDNO : IDOK;
}

int messageBoxZoom() {
    for (const TopWindow* top : TopWindow::all())
        if (top->isAppWindow()) return top->zoom();
    return zoomForNewWindow();
}

}  // namespace ui_detail
