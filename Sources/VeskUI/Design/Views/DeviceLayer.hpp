#pragma once

// The device's pixels that a painter paints within some bounds, as an image of their own: painted
// apart, as the painter would have painted them there, and drawn in one piece on exactly those
// pixels. Only for a painter that draws square to its device (a translation and one scale).

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <memory>
#include <optional>

class QPainter;

namespace kestrune {

class DeviceLayer {
public:
    // None when the painter rotates, shears or scales its two axes apart.
    static std::optional<DeviceLayer> under(const QPainter& painter, const QRectF& bounds);

    // A clear image of the layer in `format`, and a painter that paints into it as `like` paints
    // on its device, at `opacity`.
    std::unique_ptr<QPainter> paintOnto(QImage& image, QImage::Format format, const QPainter& like,
                                        double opacity) const;
    // Where the layer's image is drawn, in the painter's coordinates: on a whole device pixel.
    QPointF origin() const { return origin_; }
    // Device pixels per point.
    double ratio() const { return ratio_; }

private:
    DeviceLayer(QRect device, QPointF origin, double ratio)
        : device_(device)
        , origin_(origin)
        , ratio_(ratio) {}

    QRect device_;
    QPointF origin_;
    double ratio_;
};

} // namespace kestrune
