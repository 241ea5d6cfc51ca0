#pragma once

// Laying premultiplied pixels over others without a painter, for what changes at every frame of
// a moving light (a glow's or a tint's colour over a kept mask): a pass over the pixels costs a
// fraction of a painter's path fill, which Qt's raster engine hands in pieces to its threads once a
// shape is a few rows tall, waking them for every key at every frame. The images laid over and
// under are `QImage::Format_ARGB32_Premultiplied`, placed in device pixels; what falls outside
// `target` is left out. The passes over runs of pixels lay each one over the pixel of the same
// index, as far as the shorter run goes.

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <span>

class QColor;
class QImage;

namespace kestrune {

// The smallest rectangle that holds every pixel of `image` that is not clear (empty when none is):
// what is laid from it at every frame.
QRect paintedRect(const QImage& image);
// `target` made `color` through the coverage of `mask` (premultiplied ARGB32, of `target`'s size):
// what `layColorOver` lays on a clear image, in one pass.
void tintThrough(QImage& target, const QImage& mask, const QColor& color);
// `source` over `target`, pixel by pixel.
void layPixelsOver(std::span<QRgb> target, std::span<const QRgb> source);
// `color` (premultiplied) over `target` through `coverage`, pixel by pixel.
void layColorOver(std::span<QRgb> target, std::span<const std::uint8_t> coverage, QRgb color);
// `color` over `target` through the coverage of `mask` (its alpha; `QImage::Format_Alpha8` or
// premultiplied ARGB32), whose top left is at `at`.
void layColorOver(QImage& target, QPoint at, const QImage& mask, const QColor& color);

} // namespace kestrune
