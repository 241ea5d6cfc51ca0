#pragma once

// A plate in the keyboard case's dark ground, for the layer tests: what a key or a kept painting
// lays over it shows, edges and translucency included.

#include <QColor>
#include <QImage>
#include <QSize>

namespace kestrune::testing {

// `size` in points, at `ratio` device pixels a point.
inline QImage plateImage(QSize size, double ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(40, 44, 52));
    return image;
}

} // namespace kestrune::testing
