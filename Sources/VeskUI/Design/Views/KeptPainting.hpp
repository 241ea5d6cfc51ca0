#pragma once

// What a view paints the same way at frame after frame (the knob beside keys whose light moves,
// the seal under them), kept as an image of the device's pixels it covers: a look is painted
// straight the first time it is shown (a look shown once costs no more), into the image the second
// time, and drawn from the image after that, until the look, the bounds, the painter's scale or its
// opacity changes. A painter that does not draw square to its device is painted on straight.

#include "VeskUI/Design/Views/DeviceLayer.hpp"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <functional>
#include <optional>
#include <utility>

namespace kestrune {

template <typename Look> class KeptPainting {
public:
    // Paints what `paint` paints for `look`, all of it within `bounds`.
    void paint(QPainter& painter, const QRectF& bounds, const Look& look,
               const std::function<void(QPainter&)>& paint) {
        const std::optional<DeviceLayer> layer = DeviceLayer::under(painter, bounds);
        if (!layer) {
            paint(painter);
            return;
        }
        Shown shown{look, bounds, layer->ratio(), painter.opacity()};
        if (shown_ != shown) {
            shown_ = std::move(shown);
            image_ = QImage();
            paint(painter);
            return;
        }
        if (image_.isNull()) {
            paint(*layer->paintOnto(image_, QImage::Format_ARGB32_Premultiplied, painter, painter.opacity()));
        }
        painter.save();
        painter.setOpacity(1);
        painter.drawImage(layer->origin(), image_);
        painter.restore();
    }

    // Forgets the image, for a change that the look does not tell (the theme's colours).
    void clear() {
        shown_.reset();
        image_ = QImage();
    }

private:
    struct Shown {
        Look look;
        QRectF bounds;
        double ratio = 1;
        double opacity = 1;
        bool operator==(const Shown&) const = default;
    };

    std::optional<Shown> shown_;
    QImage image_;
};

} // namespace kestrune
