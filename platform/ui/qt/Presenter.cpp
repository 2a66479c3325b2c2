// Rendering into the shown image, and the host's paint from it.
#include "platform/ui/qt/Presenter.h"

#include <QBackingStore>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cstring>

#include "platform/gdi/Surface.h"
#include "platform/ui/qt/BlockScale.h"
#include "platform/ui/qt/CommandBarWindow.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/TaskBar.h"
#include "platform/ui/qt/Zoom.h"

namespace ui_detail {

namespace {

// The screen's pixels as an image, without a copy.
QImage imageOf(const Surface& screen) {
    return QImage(reinterpret_cast<const uchar*>(screen.data()), screen.width(), screen.height(),
                  qsizetype(screen.bytesPerRow()), QImage::Format_RGB32);
}

// The display pixels of a block of host pixels.
QRect displayBlock(const QRect& host, qreal ratio) {
    return QRect(int(host.x() * ratio), int(host.y() * ratio), int(host.width() * ratio),
                 int(host.height() * ratio));
}

// Formats whose pixels are the 32-bit words 0xAARRGGBB: every pixel of the shown image has alpha
// 0xff (surface pixels and the bars' Format_RGB32 images both do), and an opaque word means the
// same colour in each of them, premultiplied or not. The xcb back end's store of a 24-bit window
// is ARGB32_Premultiplied, the offscreen one's RGB32.
bool takesOpaqueWords(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The block of from (its pixels) to the same block of to moved by offset, cut to both images.
void copyBlock(const QImage& from, const QRect& block, QImage& to, QPoint offset) {
    const QRect r = block.intersected(from.rect()).intersected(to.rect().translated(-offset));
    if (r.isEmpty()) return;
    const std::size_t bytes = std::size_t(r.width()) * sizeof(QRgb);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to.scanLine(y + offset.y()) + std::size_t(r.left() + offset.x()) * sizeof(QRgb),
                    from.constScanLine(y) + std::size_t(r.left()) * sizeof(QRgb), bytes);
}

}  // namespace

Presenter::Presenter(const Placement& placement, const Surface& screen, QWidget& host,
                     const TaskBar* taskBar)
    : m_placement(placement),
      m_screen(screen),
      m_host(host),
      m_taskBar(taskBar),
      m_displayScale(ui_detail::displayScale(placement.zoom(), host.devicePixelRatio())),
      // Drawn one to one onto the display where the zoom is crisp at the screen's ratio.
      m_shown(placement.hostSize() * m_displayScale, QImage::Format_RGB32) {
    m_shown.setDevicePixelRatio(double(m_displayScale) / placement.zoom());
}

void Presenter::rezoom() {
    m_displayScale = ui_detail::displayScale(m_placement.zoom(), m_host.devicePixelRatio());
    m_shown = QImage(m_placement.hostSize() * m_displayScale, QImage::Format_RGB32);
    m_shown.setDevicePixelRatio(double(m_displayScale) / m_placement.zoom());
}

void Presenter::present(const CRect& block) {
    ++m_presents;
    const QRect r = QRect(block.left, block.top, block.Width(), block.Height())
                        .intersected(QRect(QPoint(0, 0), m_placement.clientSize()));
    if (r.isEmpty()) return;
    renderScreen(m_shown, r);
    const int zoom = m_placement.zoom();
    m_host.update(QRect(m_placement.clientOrigin() + r.topLeft() * zoom, r.size() * zoom));
}

void Presenter::presentTaskBar() {
    if (!m_taskBar) return;
    renderTaskBar(m_shown);
    const int zoom = m_placement.zoom();
    m_host.update(QRect(0, 0, Placement::kScreenWidth * zoom, TaskBar::kHeight * zoom));
}

void Presenter::presentCommandBar() {
    if (!m_placement.isAppWindow()) return;
    renderCommandBar(m_shown);
    m_host.update(
        QRect(m_placement.commandBarOrigin(),
              QSize(Placement::kScreenWidth, CommandBarWindow::kHeight) * m_placement.zoom()));
}

void Presenter::presentAll() {
    renderAll(m_shown);
    m_host.update();
}

QImage Presenter::renderAfresh() const {
    QImage image(m_shown.size(), m_shown.format());
    image.setDevicePixelRatio(m_shown.devicePixelRatio());
    renderAll(image);
    return image;
}

void Presenter::renderAll(QImage& image) const {
    renderTaskBar(image);
    renderScreen(image, QRect(QPoint(0, 0), m_placement.clientSize()));
    renderCommandBar(image);
}

void Presenter::renderTaskBar(QImage& image) const {
    if (!m_taskBar) return;
    const QImage bar = m_taskBar->render(Placement::kScreenWidth);
    scaleBlock(bar, bar.rect(), m_displayScale, image, QPoint(0, 0));
}

void Presenter::renderCommandBar(QImage& image) const {
    if (!m_placement.isAppWindow()) return;
    const QImage bar = m_commandBar ? m_commandBar->render(Placement::kScreenWidth)
                                    : CommandBarWindow::blank(Placement::kScreenWidth);
    scaleBlock(bar, bar.rect(), m_displayScale, image,
               QPoint(0, (Placement::kScreenHeight - CommandBarWindow::kHeight) * m_displayScale));
}

void Presenter::renderScreen(QImage& image, const QRect& block) const {
    scaleBlock(imageOf(m_screen), block, m_displayScale, image,
               QPoint(0, m_placement.clientTop() * m_displayScale));
}

// Only the exposed part, copied one to one from the shown image: straight into the backing
// store's pixels where the paint goes there (Qt redirects a child widget's paint to its window's
// store, offset by the widget's place in it) and they are an image of 32-bit words at the same
// ratio (so for every stylus move on the offscreen and the xcb back ends), else through a painter
// (a grab, a 16-bit or colour-swapped X visual).
void Presenter::paint(QWidget& host, const QRegion& region, const QPaintDevice* target,
                      QPoint redirection) const {
    const qreal ratio = m_shown.devicePixelRatio();
    QBackingStore* store = host.backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    auto* pixels = target == device ? dynamic_cast<QImage*>(device) : nullptr;
    if (pixels != nullptr && takesOpaqueWords(pixels->format()) &&
        pixels->devicePixelRatio() == ratio) {
        // The widget's place in the store's window, in display pixels.
        const QPoint offset = displayBlock(QRect(-redirection, QSize()), ratio).topLeft();
        for (const QRect& r : region) copyBlock(m_shown, displayBlock(r, ratio), *pixels, offset);
        return;
    }
    QPainter painter(&host);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region)
        painter.drawImage(QRectF(r), m_shown, QRectF(displayBlock(r, ratio)));
}

}  // namespace ui_detail
