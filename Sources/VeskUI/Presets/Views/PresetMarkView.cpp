/*
 * Picks and paints a preset's mark by trying the app icon, then the service logo, then the
 * monogram, which needs no image and so ends the chain. The view resolves its content once, when
 * built, and paints through the same free function that other painters can call.
 * `presetMarkDrawing` repeats the order of `paintPresetMark` without painting, so a change to one
 * must be made in the other.
 */
#include "VeskUI/Presets/Views/PresetMarkView.hpp"

#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Presets/Views/PresetMarks.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

// A null pixmap stands both for content without an icon and for an icon that could not be read, so
// callers need one test for the two.
QPixmap presetMarkIcon(const PresetMarkContent& content, double side, double pixelRatio) {
    return content.icon ? IconPixmaps::pixmap(content.icon->file, side, pixelRatio) : QPixmap();
}

} // namespace

PresetMarkDrawing presetMarkDrawing(const PresetMarkContent& content, double side, double pixelRatio) {
    if (!presetMarkIcon(content, side, pixelRatio).isNull()) {
        return PresetMarkDrawing::icon;
    }
    if (content.logo && ServiceLogo::image(*content.logo)) {
        return PresetMarkDrawing::logo;
    }
    return PresetMarkDrawing::monogram;
}

void paintPresetMark(QPainter& painter, const QRectF& square, const PresetMarkContent& content) {
    const double pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (const QPixmap icon = presetMarkIcon(content, square.width(), pixelRatio); !icon.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rectangle is in the pixmap's own pixels, so the whole icon is scaled into the
        // square whatever resolution it came in.
        painter.drawPixmap(square, icon, QRectF(icon.rect()));
        painter.restore();
        return;
    }
    if (content.logo) {
        if (const auto logo = ServiceLogo::image(*content.logo)) {
            paintLogoTile(painter, square, *logo);
            return;
        }
    }
    paintMonogramTile(painter, square, content.monogram);
}

PresetMarkView::PresetMarkView(const PresetDocument& document, const AppServices& services, double size,
                               QWidget* parent)
    : QWidget(parent)
    , content_(PresetMarkContent::resolve(document, services))
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName({});
    // The colours are looked up while painting, so a repaint is enough to follow a theme change.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

PresetMarkDrawing PresetMarkView::drawing() const {
    return presetMarkDrawing(content_, size_, devicePixelRatioF());
}

QSize PresetMarkView::sizeHint() const {
    // Rounded up so the mark is not clipped: a size of 22.5 asks for 23 points, and painting
    // centres the mark with 0.25 left on each side.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void PresetMarkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPresetMark(painter, QRectF((width() - size_) / 2, (height() - size_) / 2, size_, size_), content_);
}

} // namespace kestrune

#include "moc_PresetMarkView.cpp"
