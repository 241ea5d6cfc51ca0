#pragma once

// Laying premultiplied pixels over others without a painter, for what changes at every frame of
// a moving light (a glow's or a tint's colour over a kept mask): a pass over the pixels costs a
// fraction of a painter's path fill, which Qt's raster engine hands in pieces to its threads once a
// shape is a few rows tall, waking them for every key at every frame. The images laid over and
// under are `QImage::Format_ARGB32_Premultiplied`, placed in device pixels; what falls outside
// `target` is left out. What a later opaque layer hides need not be laid: the passes that lay over
// leave alone the columns a row's hidden span tells (`hidden`, by row of `target`; none past its
// end), for the pixels there to be laid over whole.

#include <QPoint>
#include <QRect>
#include <span>
#include <vector>

class QColor;
class QImage;

namespace kestrune {

// The columns [begin, end) of one row.
struct ColumnSpan {
    int begin = 0, end = 0;
    int width() const { return end - begin; }
    bool operator==(const ColumnSpan&) const = default;
};

// The smallest rectangle that holds every pixel of `image` that is not clear (empty when none is):
// what is laid from it at every frame.
QRect paintedRect(const QImage& image);
// `target` made `color` through the coverage of `mask` (premultiplied ARGB32, of `target`'s size):
// what `layColorOver` lays on a clear image, in one pass.
void tintThrough(QImage& target, const QImage& mask, const QColor& color);
// For each of `rows` rows of a target: the widest run of opaque pixels of `image` (premultiplied
// ARGB32) with its top left at `at`, in the target's columns; empty where the row has none.
std::vector<ColumnSpan> opaqueColumns(const QImage& image, QPoint at, int rows);
// `source` over `target`, its top left at `at`.
void layPixelsOver(QImage& target, QPoint at, const QImage& source, std::span<const ColumnSpan> hidden = {});
// `color` over `target` through the coverage of `mask` (its alpha; `QImage::Format_Alpha8` or
// premultiplied ARGB32), whose top left is at `at`.
void layColorOver(QImage& target, QPoint at, const QImage& mask, const QColor& color,
                  std::span<const ColumnSpan> hidden = {});

} // namespace kestrune
