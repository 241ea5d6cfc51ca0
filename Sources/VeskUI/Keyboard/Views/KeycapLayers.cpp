#include "VeskUI/Keyboard/Views/KeycapLayers.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// The looks a key keeps.
constexpr std::size_t keptLooks = 3;

// The look with its light's colours taken out: the layers do not show them.
KeycapLayers::Look withoutLight(KeycapLayers::Look look) {
    std::visit(
        [](auto& shown) {
            shown.colors.underglow = clearTone;
            if (shown.colors.tint) {
                shown.colors.tint = clearTone;
            }
        },
        look);
    return look;
}

} // namespace

void KeycapLayers::paint(QPainter& painter, const QRectF& rect, double unit, const Look& look,
                         const KeycapSurface& surface) {
    const QTransform& transform = painter.deviceTransform();
    if (surface.brightness > 0 || !transform.isAffine() || transform.isRotating() ||
        transform.m11() != transform.m22()) {
        paintKeycap(painter, rect, unit, surface);
        return;
    }
    const Key key{withoutLight(look), surface.press, rect, unit, transform.m11(), painter.opacity()};
    const auto found = std::ranges::find(made_, key, &Made::key);
    if (found == made_.end()) {
        // A look painted once may be the only one (a first paint, a look that does not come
        // back): its layers are made when it is painted again.
        if (made_.size() == keptLooks) {
            made_.pop_back();
        }
        made_.insert(made_.begin(), Made{key, {}, {}});
        paintKeycap(painter, rect, unit, surface);
        return;
    }
    std::rotate(made_.begin(), found, found + 1);
    Made& made = made_.front();
    if (made.segments.empty()) {
        made = make(painter, key, surface);
    }
    for (const Segment& segment : made.segments) {
        painter.save();
        painter.setOpacity(1);
        painter.drawImage(made.origin, segment.image);
        painter.restore();
        if (segment.lightAfter) {
            paintKeycapLight(painter, *segment.lightAfter, rect, unit, surface);
        }
    }
}

// The layers between two of the light's parts go into one image, on the device's pixels where the
// painter would have painted them.
KeycapLayers::Made KeycapLayers::make(QPainter& painter, const Key& key, const KeycapSurface& surface) {
    // The drop shadow reaches beyond the cap, most of all below it.
    const double reach = std::ceil(key.unit * 0.035) + 1;
    const QRectF bounds = key.rect.adjusted(-reach, -reach, reach, 2 * reach);
    const QPointF offset = painter.deviceTransform().map(QPointF(0, 0));
    const QRect device =
        QRectF(bounds.topLeft() * key.ratio + offset, bounds.size() * key.ratio).toAlignedRect();
    Made made{key, (QPointF(device.topLeft()) - offset) / key.ratio, {}};
    std::optional<QPainter> layer;
    for (const KeycapLayer part : keycapLayers) {
        if (!layer) {
            QImage& image = made.segments.emplace_back().image;
            image = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(key.ratio);
            image.fill(Qt::transparent);
            layer.emplace(&image);
            layer->setRenderHints(painter.renderHints());
            layer->setOpacity(key.opacity);
            layer->translate(-made.origin);
        }
        paintKeycapLayer(*layer, part, key.rect, key.unit, surface);
        if (paintsKeycapLight(part, surface.colors)) {
            layer.reset();
            made.segments.back().lightAfter = part;
        }
    }
    layer.reset();
    return made;
}

} // namespace kestrune
