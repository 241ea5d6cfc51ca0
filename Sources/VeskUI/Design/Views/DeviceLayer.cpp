/*
 * Finds the whole device pixels that cover some bounds, then opens a painter on an image of just
 * those, shifted so that both painters' coordinates agree.
 */
#include "VeskUI/Design/Views/DeviceLayer.hpp"

#include <QPainter>

namespace kestrune {

std::optional<DeviceLayer> DeviceLayer::under(const QPainter& painter, const QRectF& bounds) {
    const QTransform& transform = painter.deviceTransform();
    if (!transform.isAffine() || transform.isRotating() || transform.m11() != transform.m22()) {
        return std::nullopt;
    }
    const double ratio = transform.m11();
    const QPointF offset = transform.map(QPointF(0, 0));
    // Rounded outwards to whole pixels: at ratio 1.5 and no offset, x from 1 to 11 is 1.5 to 16.5
    // on the device, so pixels 1 to 16 are taken and the origin goes back to 1 / 1.5, about 0.67.
    const QRect device = QRectF(bounds.topLeft() * ratio + offset, bounds.size() * ratio).toAlignedRect();
    return DeviceLayer(device, (QPointF(device.topLeft()) - offset) / ratio, ratio);
}

std::unique_ptr<QPainter> DeviceLayer::paintOnto(QImage& image, QImage::Format format, const QPainter& like,
                                                 double opacity) const {
    image = QImage(device_.size(), format);
    image.setDevicePixelRatio(ratio_);
    image.fill(Qt::transparent);
    auto layer = std::make_unique<QPainter>(&image);
    layer->setRenderHints(like.renderHints());
    layer->setOpacity(opacity);
    layer->translate(-origin_);
    return layer;
}

} // namespace kestrune
