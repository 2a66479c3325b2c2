// Top-level windows: what they are, their screen and its drawing contexts, paints and posted tasks.
#include "platform/ui/qt/TopWindow.h"

#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <utility>

#include "platform/ui/CWnd.h"
#include "platform/ui/IconResource.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/DeviceArt.h"
#include "platform/ui/qt/HostWidget.h"
#include "platform/ui/qt/Post.h"
#include "platform/ui/qt/Text.h"

namespace ui_detail {

namespace {

// Joins a dialog's owner CWnd to a host widget in the shared screen window. Drawing goes to a
// surface in device pixels and reaches the host through the presenter, while paints, timers and
// stylus input reach the owner as messages. Work for later goes through post, which drops it once
// the modal run has ended. The live windows are kept in one list, joined on construction and left
// on destruction.
std::vector<TopWindow*>& registry() {
    static std::vector<TopWindow*> windows;
    return windows;
}

std::unique_ptr<TaskBar> taskBarFor(const DialogTemplate& dialog, const Placement& placement) {
    if (!placement.isAppWindow()) return nullptr;
    return std::make_unique<TaskBar>(toQString(dialog.caption),
                                     (dialog.exStyle & WS_EX_CAPTIONOKBTN) != 0);
}

}  // namespace

// The members are built in the order the header declares them, and they depend on it: the
// placement needs the screen window's zoom, the surface needs the placement's client size, and the
// presenter refers to the placement, surface, host and task bar.
TopWindow::TopWindow(CWnd& owner, const DialogTemplate& dialog, CWnd* parent)
    : Window(this, 0),
      m_owner(owner),
      m_parent(parent),
      m_template(dialog),
      m_screenWindow(ScreenWindow::acquire()),
      m_placement(dialog, m_screenWindow->zoom()),
      m_screen(m_placement.clientSize().width(), m_placement.clientSize().height()),
      m_host(new HostWidget(*this)),
      m_taskBar(taskBarFor(dialog, m_placement)),
      m_presenter(m_placement, m_screen, *m_host, m_taskBar.get()),
      m_timers([this](UINT_PTR id) { fireTimer(id); }),
      m_input(*this) {
    registry().push_back(this);
    m_host->setWindowTitle(toQString(dialog.caption));
    if (isAppWindow()) m_screenWindow->setWindowTitle(toQString(dialog.caption));
    sizeHost();
    m_controls = ControlSet::fromTemplate(*this, m_placement, m_template.items);
    if (isAppWindow()) {
        // The application area holds what the screen showed there before the window came.
        const Surface& below = m_screenWindow->background();
        // Client row 0 lies below the task bar, so it copies background row 26. Both bounds and
        // the width minimum keep the copy inside the smaller of the two surfaces.
        for (int y = 0; y < m_screen.height() && y + TaskBar::kHeight < below.height(); ++y)
            std::copy_n(below.row(y + TaskBar::kHeight), std::min(m_screen.width(), below.width()),
                        m_screen.row(y));
    }
    presentAll();
}

// The host widget is deleted from the loop, later than this object, so it is told to forget and
// taken off the screen window here.
TopWindow::~TopWindow() {
    std::erase(registry(), this);
    m_host->forget();
    m_screenWindow->withdraw(*m_host);
}

const std::vector<TopWindow*>& TopWindow::all() {
    return registry();
}

QWidget* TopWindow::widget() const {
    return m_host.get();
}

void TopWindow::sizeHost() {
    m_host->setFixedSize(m_placement.hostSize() * zoom());
    centre();
    QFont font(QStringLiteral("DejaVu Sans"));
    // Four thirds of the template's size, rounded to the nearest pixel before zooming: 8 gives 33
    // / 3 = 11 and 10 gives 41 / 3 = 13. The minimum of 1 is there because Qt rejects a pixel size
    // of 0.
    font.setPixelSize(std::max(1, (m_template.fontSize * 4 + 1) / 3) * zoom());
    m_host->setFont(font);
}

bool TopWindow::followZoom() {
    const int zoom = m_screenWindow->zoom();
    if (zoom == this->zoom()) return true;
    if (!m_controls.empty()) return false;
    // sizeHost and zoom() read the placement, so its zoom changes before the host is sized and the
    // image presented.
    m_placement.setZoom(zoom);
    sizeHost();
    m_presenter.rezoom();
    presentAll();
    return true;
}

void TopWindow::centre() {
    m_host->move(m_placement.screenTopLeft() * zoom());
}

CRect TopWindow::clientRect() const {
    const QSize size = m_placement.clientSize();
    return CRect{0, 0, size.width(), size.height()};
}

CRect TopWindow::windowRect() const {
    return m_placement.windowRect();
}

void TopWindow::move(const CRect&) {
    // The screen of a top-level window keeps the size it was made with.
}

void TopWindow::show(bool visible) {
    if (!visible) {
        m_screenWindow->withdraw(*m_host);
        return;
    }
    if (m_controls.empty()) m_host->setFocus();
    m_screenWindow->bringUp(*m_host, m_modal);
}

void TopWindow::setText(const std::u16string& text) {
    m_template.caption = text;
    m_host->setWindowTitle(toQString(text));
    if (isAppWindow()) m_screenWindow->setWindowTitle(toQString(text));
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
    // The screen window carries the program's icon, the application window's.
    if (isAppWindow()) m_screenWindow->setWindowIcon(qicon);
    return previous;
}

void TopWindow::setStyle(DWORD style) {
    m_template.style = style;
}

void TopWindow::setModal(bool modal) {
    m_modal = modal;
    // For a hidden host the flag is just stored; show passes it on when it brings the window up.
    if (!m_host->isHidden()) m_screenWindow->bringUp(*m_host, modal);
}

bool TopWindow::inputBlocked() const {
    return m_runEnded || m_screenWindow->blockedAbove(*m_host);
}

// The window owns the context, and the pointer holds until releaseDC or the end of the window.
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
    // The bounds must be read before the erase below destroys the context; they limit what is
    // presented to the block that was drawn.
    dc->GetBoundsRect(&drawn, DCB_RESET);
    m_dcs.erase(it);
    present(drawn);
    return true;
}

void TopWindow::invalidate() {
    // Repeated calls before the loop gets to the posted task lead to a single WM_PAINT.
    if (m_paintPending) return;
    m_paintPending = true;
    post([this] { updateNow(); });
}

void TopWindow::updateNow() {
    if (!m_paintPending) return;
    // Cleared before the message goes out, so an invalidate from inside the paint handler posts
    // another paint. When updateNow is called directly, the task already posted finds the flag
    // clear and does nothing.
    m_paintPending = false;
    ++m_paints;
    m_owner.SendMessage(WM_PAINT);
}

UINT_PTR TopWindow::setTimer(UINT_PTR id, UINT ms) {
    m_timers.set(id, ms);
    return id;
}

bool TopWindow::fireTimer(UINT_PTR id) {
    if (m_runEnded || !m_timers.has(id)) return false;
    m_owner.SendMessage(WM_TIMER, id);
    return true;
}

CommandBarWindow* TopWindow::makeCommandBar(int id) {
    // An application window gets at most one command bar; a second call returns null, not the
    // existing bar.
    if (!isAppWindow() || m_commandBar) return nullptr;
    m_commandBar = std::make_unique<CommandBarWindow>(*this, id);
    m_presenter.setCommandBar(m_commandBar.get());
    presentCommandBar();
    return m_commandBar.get();
}

void TopWindow::post(std::function<void()> task) {
    // The token ties the task to this window's life. The run is checked when the task starts, not
    // when it is queued, so endRun also drops tasks already waiting.
    ui_detail::post(m_token, [this, task = std::move(task)] {
        if (!m_runEnded) task();
    });
}

void TopWindow::postMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    post([this, message, wParam, lParam] { m_owner.SendMessage(message, wParam, lParam); });
}

void TopWindow::stylus(UINT message, UINT flags, QPoint p) {
    const QPoint client = p - clientOrigin();
    const int zoom = this->zoom();
    // Converts to device pixels of the client area: 101 host pixels from its left edge at zoom 2
    // become 50. A stylus left of or above the area gives a negative value, which WORD stores as
    // its low 16 bits, so -5 travels as 65531.
    m_owner.SendMessage(message, flags,
                        MAKELPARAM(WORD(client.x() / zoom), WORD(client.y() / zoom)));
}

}  // namespace ui_detail
