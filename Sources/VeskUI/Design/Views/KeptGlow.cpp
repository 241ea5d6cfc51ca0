/*
 * Chooses between painting a glow directly, building its white coverage and reusing that coverage
 * in a new colour. The choice rests on whether bounds, device ratio and opacity equal those of the
 * last call, so the order of calls matters: one call records them, the next fills the images.
 */
#include "VeskUI/Design/Views/KeptGlow.hpp"

#include "VeskUI/Design/Views/DeviceLayer.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <QPainter>

namespace kestrune {

void KeptGlow::paint(QPainter& painter, const QRectF& bounds, const Tone& tone,
                     const std::function<void(QPainter&, const Tone&)>& paint) {
    const QColor color = colorOf(tone);
    // Leaves before the kept state is compared, so a dark frame does not throw the coverage away.
    if (color.alpha() == 0) {
        return;
    }
    const std::optional<DeviceLayer> layer = DeviceLayer::under(painter, bounds);
    if (!layer) {
        paint(painter, tone);
        return;
    }
    Shown shown{bounds, layer->ratio(), painter.opacity()};
    if (shown_ != shown) {
        shown_ = shown;
        coverage_ = QImage();
        tinted_ = QImage();
        paint(painter, tone);
        return;
    }
    if (coverage_.isNull()) {
        QImage white;
        paint(*layer->paintOnto(white, QImage::Format_ARGB32_Premultiplied, painter, painter.opacity()),
              Tone{1, 1, 1, 1});
        const QRect painted = paintedRect(white);
        coverage_ = white.copy(painted);
        coverage_.setDevicePixelRatio(layer->ratio());
        // Pixels are turned back into the painter's units: at ratio 2, a crop starting 10 pixels
        // in moves the origin by 5.
        origin_ = layer->origin() + QPointF(painted.topLeft()) / layer->ratio();
        tinted_ = QImage(coverage_.size(), QImage::Format_ARGB32_Premultiplied);
        tinted_.setDevicePixelRatio(layer->ratio());
        // The new tinted image has undefined content; forgetting the tone forces it to be filled
        // before it is drawn.
        tintedTone_.reset();
    }
    if (coverage_.isNull()) {
        return;
    }
    if (tone != tintedTone_) {
        tintThrough(tinted_, coverage_, color);
        tintedTone_ = tone;
    }
    painter.save();
    // The painter's opacity was already given to paintOnto for the coverage, so it must not count
    // a second time.
    painter.setOpacity(1);
    painter.drawImage(origin_, tinted_);
    painter.restore();
}

void KeptGlow::clear() {
    shown_.reset();
    coverage_ = QImage();
    tinted_ = QImage();
}

} // namespace kestrune
