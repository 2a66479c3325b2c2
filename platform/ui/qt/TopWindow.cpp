// Top-level windows: sizes from the template, placement on the desktop, controls, the screen and
// its drawing contexts, paints and timers.
#include "platform/ui/qt/TopWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/IconResource.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/BlockScale.h"
#include "platform/ui/qt/ButtonWindow.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/Desktop.h"
#include "platform/ui/qt/DeviceArt.h"
#include "platform/ui/qt/DialogComboWindow.h"
#include "platform/ui/qt/EditWindow.h"
#include "platform/ui/qt/HostWidget.h"
#include "platform/ui/qt/Post.h"
#include "platform/ui/qt/SliderWindow.h"
#include "platform/ui/qt/StaticWindow.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TreeWindow.h"
#include "platform/ui/qt/Zoom.h"

namespace ui_detail {

namespace {

// Dialog units to pixels with the device's base units, 6 x 13, rounded as the handheld rounds.
int unitsToX(int x) {
    return (x * 6 + 2) / 4;
}
int unitsToY(int y) {
    return (y * 13 + 4) / 8;
}

constexpr int kComboFieldHeight = 20;

QSize clientSizeFor(const DialogTemplate& dialog, bool appWindow) {
    if (appWindow)
        return QSize(TopWindow::kScreenWidth,
                     TopWindow::kScreenHeight - TaskBar::kHeight - CommandBarWindow::kHeight);
    return QSize(std::max(TopWindow::kScreenWidth, unitsToX(dialog.cx)),
                 std::max(1, unitsToY(dialog.cy)));
}

std::vector<TopWindow*>& registry() {
    static std::vector<TopWindow*> windows;
    return windows;
}

// The screen's pixels as an image, without a copy.
QImage imageOf(const Surface& screen) {
    return QImage(reinterpret_cast<const uchar*>(screen.data()), screen.width(), screen.height(),
                  qsizetype(screen.bytesPerRow()), QImage::Format_RGB32);
}

}  // namespace

TopWindow::TopWindow(CWnd& owner, const DialogTemplate& dialog, CWnd* parent)
    : Window(this, 0),
      m_owner(owner),
      m_parent(parent),
      m_template(dialog),
      m_appWindow((dialog.exStyle & WS_EX_APPWINDOW) != 0),
      m_zoom(zoomForNewWindow()),
      m_clientSize(clientSizeFor(dialog, m_appWindow)),
      m_screen(m_clientSize.width(), m_clientSize.height()),
      m_host(std::make_unique<HostWidget>(*this)),
      m_displayScale(ui_detail::displayScale(m_zoom, m_host->devicePixelRatio())) {
    registry().push_back(this);
    if (m_appWindow)
        m_taskBar = std::make_unique<TaskBar>(toQString(dialog.caption),
                                              (dialog.exStyle & WS_EX_CAPTIONOKBTN) != 0);
    m_host->setWindowTitle(toQString(dialog.caption));
    const QSize hostSize = m_appWindow ? QSize(kScreenWidth, kScreenHeight) : m_clientSize;
    m_host->setFixedSize(hostSize * m_zoom);
    // Drawn one to one onto the display where the zoom is crisp at the screen's ratio.
    m_shown = QImage(hostSize * m_displayScale, QImage::Format_RGB32);
    m_shown.setDevicePixelRatio(double(m_displayScale) / m_zoom);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, (dialog.fontSize * 4 + 1) / 3) * m_zoom);
    m_host->setFont(font);
    makeControls();
    placeOnDesktop();
    presentAll();
}

TopWindow::~TopWindow() {
    std::erase(registry(), this);
    m_host->forget();
    m_host->hide();
    for (auto& [id, timer] : m_timers) {
        timer->stop();
        timer->deleteLater();
    }
    m_timers.clear();
    m_defaultHandles.clear();
    m_controls.clear();
    m_commandBar.reset();
    m_dcs.clear();
    // Deleted from the loop: this may run inside one of the widget's own event handlers.
    m_host.release()->deleteLater();
}

const std::vector<TopWindow*>& TopWindow::all() {
    return registry();
}

QWidget* TopWindow::widget() const {
    return m_host.get();
}

QPoint TopWindow::clientOrigin() const {
    return m_appWindow ? QPoint(0, TaskBar::kHeight * m_zoom) : QPoint(0, 0);
}

QRect TopWindow::clientHostRect() const {
    return QRect(clientOrigin(), m_clientSize * m_zoom);
}

QPoint TopWindow::commandBarOrigin() const {
    return QPoint(0, (kScreenHeight - CommandBarWindow::kHeight) * m_zoom);
}

void TopWindow::makeControls() {
    for (const DlgItemTemplate& item : m_template.items) {
        const QRect at(unitsToX(item.x) * m_zoom, unitsToY(item.y) * m_zoom,
                       unitsToX(item.cx) * m_zoom, unitsToY(item.cy) * m_zoom);
        std::unique_ptr<Window> window;
        std::unique_ptr<CWnd> handle;
        switch (item.kind) {
            case ControlKind::PushButton:
                window = std::make_unique<ButtonWindow>(*this, item.id, item.text,
                                                        (item.style & BS_DEFPUSHBUTTON) != 0, at);
                handle = std::make_unique<CButton>();
                break;
            case ControlKind::StaticText:
                window = std::make_unique<StaticWindow>(*this, item.id, item.text, at);
                handle = std::make_unique<CStatic>();
                break;
            case ControlKind::StaticPicture: {
                const Surface* picture = FindBitmap(item.image);
                window =
                    picture ? std::make_unique<StaticWindow>(*this, item.id, *picture, at.topLeft())
                            : std::make_unique<StaticWindow>(*this, item.id, u"", at);
                handle = std::make_unique<CStatic>();
                break;
            }
            case ControlKind::ComboBox: {
                auto combo = std::make_unique<DialogComboWindow>(
                    *this, item.id, (item.style & 0x3) == CBS_DROPDOWN,
                    QRect(at.x(), at.y(), at.width(), kComboFieldHeight * m_zoom));
                for (const std::u16string& text : item.items) combo->add(text);
                window = std::move(combo);
                handle = std::make_unique<CComboBox>();
                break;
            }
            case ControlKind::Edit:
                window = std::make_unique<EditWindow>(*this, item.id, (item.style & WS_BORDER) != 0,
                                                      (item.style & ES_READONLY) != 0, at);
                handle = std::make_unique<CEdit>();
                break;
            case ControlKind::Slider:
                window =
                    std::make_unique<SliderWindow>(*this, item.id, (item.style & TBS_TOP) != 0, at);
                handle = std::make_unique<CSliderCtrl>();
                break;
            case ControlKind::Tree:
                window = std::make_unique<TreeWindow>(*this, item.id, item.style, at);
                handle = std::make_unique<CTreeCtrl>();
                break;
        }
        Window::bind(*handle, window.get());
        m_controls.push_back(std::move(window));
        m_defaultHandles.push_back(std::move(handle));
    }
}

QRect TopWindow::hostGeometryCentredIn(const QRect& area) const {
    QRect geometry(QPoint(0, 0), m_host->size());
    geometry.moveCenter(area.center());
    return geometry;
}

void TopWindow::placeOnDesktop() {
    centre();
    if (m_appWindow) {
        const QRect host = m_host->geometry();
        fillWithDesktop(m_screen, QRect(host.topLeft() + clientOrigin(), m_clientSize * m_zoom),
                        TaskBar::kHeight);
    }
}

void TopWindow::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    if (!m_appWindow) {
        const CWinApp* app = AfxGetApp();
        const CWnd* main = app ? app->m_pMainWnd : nullptr;
        const QWidget* over = main && main->m_hWnd ? main->m_hWnd->widget() : nullptr;
        if (over && over != m_host.get() && over->isVisible()) area = over->geometry();
    }
    m_host->setGeometry(hostGeometryCentredIn(area));
}

CRect TopWindow::clientRect() const {
    return CRect{0, 0, m_clientSize.width(), m_clientSize.height()};
}

CRect TopWindow::windowRect() const {
    if (m_appWindow)
        return CRect{0, TaskBar::kHeight, m_clientSize.width(),
                     TaskBar::kHeight + m_clientSize.height()};
    const QPoint at = m_host->geometry().topLeft() / m_zoom;
    return CRect{at.x(), at.y(), at.x() + m_clientSize.width(), at.y() + m_clientSize.height()};
}

void TopWindow::move(const CRect&) {
    // The screen of a top-level window keeps the size it was made with.
}

void TopWindow::show(bool visible) {
    m_host->setVisible(visible);
    if (!visible) return;
    m_host->raise();
    m_host->activateWindow();
    if (m_controls.empty()) m_host->setFocus();
}

void TopWindow::setText(const std::u16string& text) {
    m_template.caption = text;
    m_host->setWindowTitle(toQString(text));
    if (m_taskBar) m_taskBar->setCaption(toQString(text));
    presentTaskBar();
}

std::u16string TopWindow::text() const {
    return m_template.caption;
}

HICON TopWindow::setIcon(HICON icon, bool big) {
    HICON& slot = big ? m_bigIcon : m_smallIcon;
    const HICON previous = std::exchange(slot, icon);
    // The host has one icon for both uses and picks the size it needs from all the pictures
    // given; an icon set as both big and small gives its pictures once.
    QIcon qicon;
    for (HICON each : {m_bigIcon, m_smallIcon == m_bigIcon ? nullptr : m_smallIcon})
        if (each != nullptr)
            for (const Surface& picture : each->images)
                qicon.addPixmap(QPixmap::fromImage(art::transparentKeyImage(picture)));
    m_host->setWindowIcon(qicon);
    return previous;
}

void TopWindow::setStyle(DWORD style) {
    m_template.style = style;
    const bool visible = m_host->isVisible();
    m_host->setWindowFlag(Qt::CustomizeWindowHint, !hasDoneButton());
    m_host->setWindowFlag(Qt::WindowCloseButtonHint, hasDoneButton());
    // New window flags hide a shown window.
    if (visible) m_host->show();
}

void TopWindow::setModal(bool modal) {
    m_host->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

bool TopWindow::inputBlocked() const {
    if (m_runEnded) return true;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != m_host.get();
}

CDC* TopWindow::newDC() {
    m_dcs.push_back(std::make_unique<CDC>(m_screen));
    return m_dcs.back().get();
}

bool TopWindow::releaseDC(CDC* dc) {
    const auto it =
        std::find_if(m_dcs.begin(), m_dcs.end(),
                     [dc](const std::unique_ptr<CDC>& each) { return each.get() == dc; });
    if (it == m_dcs.end()) return false;
    CRect drawn;
    dc->GetBoundsRect(&drawn, DCB_RESET);
    m_dcs.erase(it);
    present(drawn);
    return true;
}

void TopWindow::present(const CRect& block) {
    ++m_presents;
    const QRect r = QRect(block.left, block.top, block.Width(), block.Height())
                        .intersected(QRect(QPoint(0, 0), m_clientSize));
    if (r.isEmpty()) return;
    renderScreen(m_shown, r);
    m_host->repaint(QRect(clientOrigin() + r.topLeft() * m_zoom, r.size() * m_zoom));
}

void TopWindow::presentTaskBar() {
    if (!m_taskBar) return;
    renderTaskBar(m_shown);
    m_host->repaint(QRect(0, 0, kScreenWidth * m_zoom, TaskBar::kHeight * m_zoom));
}

void TopWindow::presentCommandBar() {
    if (!m_appWindow) return;
    renderCommandBar(m_shown);
    m_host->repaint(
        QRect(commandBarOrigin(), QSize(kScreenWidth, CommandBarWindow::kHeight) * m_zoom));
}

void TopWindow::presentAll() {
    renderAll(m_shown);
    m_host->repaint();
}

QImage TopWindow::renderAfresh() const {
    QImage image(m_shown.size(), m_shown.format());
    image.setDevicePixelRatio(m_shown.devicePixelRatio());
    renderAll(image);
    return image;
}

void TopWindow::renderAll(QImage& image) const {
    renderTaskBar(image);
    renderScreen(image, QRect(QPoint(0, 0), m_clientSize));
    renderCommandBar(image);
}

void TopWindow::renderTaskBar(QImage& image) const {
    if (!m_taskBar) return;
    const QImage bar = m_taskBar->render(kScreenWidth);
    scaleBlock(bar, bar.rect(), m_displayScale, image, QPoint(0, 0));
}

void TopWindow::renderCommandBar(QImage& image) const {
    if (!m_appWindow) return;
    const QImage bar =
        m_commandBar ? m_commandBar->render(kScreenWidth) : CommandBarWindow::blank(kScreenWidth);
    scaleBlock(bar, bar.rect(), m_displayScale, image,
               QPoint(0, (kScreenHeight - CommandBarWindow::kHeight) * m_displayScale));
}

void TopWindow::renderScreen(QImage& image, const QRect& block) const {
    const int top = m_appWindow ? TaskBar::kHeight : 0;
    scaleBlock(imageOf(m_screen), block, m_displayScale, image, QPoint(0, top * m_displayScale));
}

void TopWindow::invalidate() {
    if (m_paintPending) return;
    m_paintPending = true;
    post([this] { updateNow(); });
}

void TopWindow::updateNow() {
    if (!m_paintPending) return;
    m_paintPending = false;
    ++m_paints;
    m_owner.SendMessage(WM_PAINT);
}

UINT_PTR TopWindow::setTimer(UINT_PTR id, UINT ms) {
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer();
        QObject::connect(timer, &QTimer::timeout, timer, [this, id] { fireTimer(id); });
    }
    timer->start(int(std::min<UINT>(ms, 0x7FFFFFFF)));
    return id;
}

bool TopWindow::killTimer(UINT_PTR id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) return false;
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
    return true;
}

int TopWindow::timerInterval(UINT_PTR id) const {
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : std::max(1, it->second->interval());
}

bool TopWindow::fireTimer(UINT_PTR id) {
    if (m_runEnded || m_timers.find(id) == m_timers.end()) return false;
    m_owner.SendMessage(WM_TIMER, id);
    return true;
}

Window* TopWindow::control(int id) const {
    const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                 [id](const std::unique_ptr<Window>& w) { return w->id() == id; });
    return it == m_controls.end() ? nullptr : it->get();
}

CWnd* TopWindow::defaultHandle(int id) const {
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->id() == id) return m_defaultHandles[i].get();
    return nullptr;
}

CommandBarWindow* TopWindow::makeCommandBar(int id) {
    if (!m_appWindow || m_commandBar) return nullptr;
    m_commandBar = std::make_unique<CommandBarWindow>(*this, id);
    presentCommandBar();
    return m_commandBar.get();
}

void TopWindow::post(std::function<void()> task) {
    ui_detail::post(m_token, [this, task = std::move(task)] {
        if (!m_runEnded) task();
    });
}

void TopWindow::postMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    post([this, message, wParam, lParam] { m_owner.SendMessage(message, wParam, lParam); });
}

void TopWindow::stylus(UINT message, UINT flags, QPoint p) {
    const QPoint client = p - clientOrigin();
    m_owner.SendMessage(message, flags,
                        MAKELPARAM(WORD(client.x() / m_zoom), WORD(client.y() / m_zoom)));
}

}  // namespace ui_detail
