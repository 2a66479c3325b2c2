// Fonts are resolved from their LOGFONT to a host face and an integer pixel size, glyphs are
// drawn by QPainter on a QImage that shares the surface's memory (Format_RGB32 is its layout),
// and the background box is filled by the raster code so that it is exact too.
#include "platform/gdi/TextRenderer.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/Raster.h"

namespace {

struct ResolvedFont {
    QFont font;
    int ascent = 0;
    int height = 0;
};

bool HaveGuiApp() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

QString HostFace(const std::u16string& face) {
    const QString name = QString::fromStdU16String(face);
    if (name.compare(u"Arial", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
    if (name.isEmpty() || name.compare(u"Tahoma", Qt::CaseInsensitive) == 0 ||
        name.compare(u"System", Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return name;
}

// The face's Windows ascent and descent in font units, from its OS/2 table.
bool WinMetrics(const QFont& font, double& unitsPerEm, double& ascent, double& descent) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    if (!raw.isValid() || os2.size() < 78) return false;
    auto u16 = [&](int at) {
        return double((std::uint8_t(os2[at]) << 8) | std::uint8_t(os2[at + 1]));
    };
    unitsPerEm = raw.unitsPerEm();
    ascent = u16(74);
    descent = u16(76);
    return unitsPerEm > 0 && ascent + descent > 0;
}

ResolvedFont Resolve(const LOGFONT& lf) {
    ResolvedFont out;
    out.font = QFont(HostFace(lf.lfFaceName));
    out.font.setBold(lf.lfWeight >= 600);
    out.font.setItalic(lf.lfItalic != 0);
    out.font.setUnderline(lf.lfUnderline != 0);
    out.font.setStrikeOut(lf.lfStrikeOut != 0);
    out.font.setStyleStrategy(QFont::NoAntialias);
    out.font.setHintingPreference(QFont::PreferFullHinting);
    out.font.setKerning(false);

    // Height 0 asks for a default size; heights beyond any screen are held at 32767 pixels.
    const int requested =
        lf.lfHeight == 0 ? 12 : int(std::min<long long>(std::llabs(lf.lfHeight), 32767));
    out.font.setPixelSize(requested);
    double upm = 0, winAscent = 0, winDescent = 0;
    const bool metrics = WinMetrics(out.font, upm, winAscent, winDescent);
    if (lf.lfHeight > 0 && metrics) {
        // A positive height is the cell: ascent plus descent.
        const int em = std::max(1, int(std::lround(upm * requested / (winAscent + winDescent))));
        out.font.setPixelSize(em);
        out.height = requested;
        out.ascent = int(std::lround(winAscent * requested / (winAscent + winDescent)));
    } else if (metrics) {
        out.ascent = int(std::lround(winAscent * requested / upm));
        out.height = out.ascent + int(std::lround(winDescent * requested / upm));
    } else {
        const QFontMetrics fm(out.font);
        out.ascent = fm.ascent();
        out.height = fm.ascent() + fm.descent();
    }
    return out;
}

// The cell of the line at (x, y) and the glyphs' own box (which italics and overhangs may take
// past the cell), a pixel wider for the hinting, cut to clip.
CRect InkBounds(const CRect& clip, const QRect& glyphs, int x, int y, int width,
                const ResolvedFont& f) {
    const std::int64_t baseline = std::int64_t(y) + f.ascent;
    const std::int64_t l = std::min<std::int64_t>(x, x + std::int64_t(glyphs.left())) - 1;
    const std::int64_t t = std::min<std::int64_t>(y, baseline + glyphs.top()) - 1;
    const std::int64_t r =
        std::max<std::int64_t>(std::int64_t(x) + width, x + std::int64_t(glyphs.right()) + 1) + 1;
    const std::int64_t b =
        std::max<std::int64_t>(std::int64_t(y) + f.height, baseline + glyphs.bottom() + 1) + 1;
    return CRect{
        int(std::max<std::int64_t>(l, clip.left)), int(std::max<std::int64_t>(t, clip.top)),
        int(std::min<std::int64_t>(r, clip.right)), int(std::min<std::int64_t>(b, clip.bottom))};
}

}  // namespace

namespace TextRenderer {

CSize Extent(const LOGFONT& font, const std::u16string& text) {
    if (!HaveGuiApp()) return CSize{};
    const ResolvedFont f = Resolve(font);
    return CSize{QFontMetrics(f.font).horizontalAdvance(QString::fromStdU16String(text)), f.height};
}

Drawn Draw(Surface& s, const LOGFONT& font, const std::u16string& text, const CRect& rect,
           UINT format, const Colors& colors) {
    if (!HaveGuiApp()) return {};
    const ResolvedFont f = Resolve(font);
    const QString str = QString::fromStdU16String(text);
    const QFontMetrics metrics(f.font);
    const int width = metrics.horizontalAdvance(str);

    int x = rect.left;
    if (format & DT_CENTER)
        x = int((std::int64_t(rect.left) + rect.right - width) / 2);
    else if (format & DT_RIGHT)
        x = rect.right - width;
    int y = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = int(rect.top + std::int64_t(rect.bottom - rect.top) / 2 - f.height / 2);
        else if (format & DT_BOTTOM)
            y = rect.bottom - f.height;
    }

    CRect clip{0, 0, s.width(), s.height()};
    if (!(format & DT_NOCLIP)) {
        clip.left = std::max(clip.left, rect.left);
        clip.top = std::max(clip.top, rect.top);
        clip.right = std::min(clip.right, rect.right);
        clip.bottom = std::min(clip.bottom, rect.bottom);
    }
    if (clip.IsRectEmpty()) return {f.height, {}};
    const Drawn drawn{f.height, InkBounds(clip, metrics.boundingRect(str), x, y, width, f)};

    if (colors.opaque)
        raster::Box(s, clip, x, y, std::int64_t(x) + width, std::int64_t(y) + f.height,
                    ToPixel(colors.background));
    if (str.isEmpty()) return drawn;

    QImage image(reinterpret_cast<uchar*>(s.data()), s.width(), s.height(),
                 qsizetype(s.bytesPerRow()), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    painter.setFont(f.font);
    painter.setPen(QColor(GetRValue(colors.text), GetGValue(colors.text), GetBValue(colors.text)));
    painter.drawText(QPoint(x, y + f.ascent), str);
    return drawn;
}

}  // namespace TextRenderer
