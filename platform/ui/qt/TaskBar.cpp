// A blue gradient with the caption in bold white, and a round "ok" that lights when pressed.
#include "platform/ui/qt/TaskBar.h"

#include "platform/ui/qt/DeviceArt.h"

namespace ui_detail {

namespace {

// Paints the whole bar into a new image on each call, from the stored caption and button state, so
// a change shows once render runs again. okRect places the button, and render fits the caption and
// the "ok" around it.
constexpr int kOkWidth = 25;
constexpr int kOkHeight = 17;
constexpr int kOkMargin = 4;

QColor mix(const QColor& a, const QColor& b, int step, int steps) {
    auto channel = [&](int ca, int cb) { return ca + (cb - ca) * step / steps; };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

}  // namespace

QRect TaskBar::okRect() const {
    if (!m_hasOk) return {};
    // The button's corner is x = 240 - 4 - 25 = 211 and y = (25 - 17) / 2 = 4, centred above the
    // dark bottom line.
    return QRect(240 - kOkMargin - kOkWidth, (kHeight - 1 - kOkHeight) / 2, kOkWidth, kOkHeight);
}

QImage TaskBar::render(int width) const {
    QImage image(width, kHeight, QImage::Format_RGB32);
    // The divisor is kHeight - 2 = 24, the last gradient row, so that row gets exactly
    // kTitleBottom.
    for (int y = 0; y < kHeight - 1; ++y)
        art::hline(image, 0, width, y, mix(art::kTitleTop, art::kTitleBottom, y, kHeight - 2));
    art::hline(image, 0, width, kHeight - 1, art::kDark);

    const QRect ok = okRect();
    const int captionRight = m_hasOk ? ok.left() - 4 : width - 4;
    art::text(image, QRect(6, 0, captionRight - 6, kHeight - 1), m_caption,
              Qt::AlignLeft | Qt::AlignVCenter, art::kSelectionText, true);
    if (m_hasOk) {
        if (m_okPressed) art::fill(image, ok.adjusted(1, 1, -1, -1), art::kLight);
        art::roundFrame(image, ok, art::kLight);
        art::text(image, ok.adjusted(0, 0, 0, -1), QStringLiteral("ok"), Qt::AlignCenter,
                  m_okPressed ? art::kTitleBottom : art::kSelectionText, true);
    }
    return image;
}

}  // namespace ui_detail
