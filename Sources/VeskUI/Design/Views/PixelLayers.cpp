/*
 * Lays pixels, or one colour through a coverage mask, over premultiplied 32-bit pixels, and finds
 * the painted bounds of an image. The public functions premultiply the colour where needed and
 * clip to the shared area, then hand whole rows to the small row functions at the top. Those are
 * separate functions so that the choice between their processor-specific builds is made once per
 * row and not per pixel.
 */
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include "VeskUI/Design/Views/PixelArithmetic.hpp"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdint>

namespace kestrune {

namespace {

#ifndef __clang__
#pragma GCC optimize("tree-vectorize")
#endif

KESTRUNE_PIXEL_PASS void pixelsOverRow(QRgb* row, const QRgb* from, int width) {
    for (int x = 0; x < width; ++x) {
        row[x] = pixelOver(row[x], from[x]);
    }
}

// The tint must be premultiplied. Scaling all four of its channels by the coverage keeps it so: an
// opaque tint at coverage 128 gets alpha 128 and lets 127/255 of the pixel below through.
KESTRUNE_PIXEL_PASS void colorThroughAlphaRow(QRgb* row, const std::uint8_t* coverage, QRgb tint, int width) {
    for (int x = 0; x < width; ++x) {
        row[x] = pixelOver(row[x], scaledPixel(tint, coverage[x]));
    }
}

KESTRUNE_PIXEL_PASS void colorThroughPixelsRow(QRgb* row, const QRgb* coverage, QRgb tint, int width) {
    for (int x = 0; x < width; ++x) {
        row[x] = pixelOver(row[x], scaledPixel(tint, qAlpha(coverage[x])));
    }
}

// Replaces the row instead of blending into it, so where the coverage is 0 the target becomes
// transparent.
KESTRUNE_PIXEL_PASS void tintThroughPixelsRow(QRgb* row, const QRgb* coverage, QRgb tint, int width) {
    for (int x = 0; x < width; ++x) {
        row[x] = scaledPixel(tint, qAlpha(coverage[x]));
    }
}

// Calls `lay(targetRow, sourceRow, width)` for each row where `source` at `at` meets `target`, the
// source's row read as `SourcePixel`s.
template <typename SourcePixel, typename Lay>
void eachRow(QImage& target, QPoint at, const QImage& source, Lay lay) {
    // The overlap in target coordinates. A source 10 wide at x = -3 on a target 20 wide gives left
    // 0 and right 7: seven pixels per row, read from the source's column 3 on.
    const int left = std::max(0, at.x()), top = std::max(0, at.y());
    const int right = std::min(target.width(), at.x() + source.width());
    const int bottom = std::min(target.height(), at.y() + source.height());
    // Also keeps a target that is not touched from being detached by bits() below. An overlap
    // empty in height needs no test, as the loop then does not run.
    if (right <= left) {
        return;
    }
    // Rows found from the first one: `scanLine` would check at every row that the image is not
    // shared, and `constScanLine` that the row lies inside it.
    auto* const pixels = reinterpret_cast<QRgb*>(target.bits());
    // The target's stride counts pixels, the source's counts bytes, because a mask with one byte
    // per pixel can have padding at the end of its rows.
    const auto stride = static_cast<std::ptrdiff_t>(target.bytesPerLine() / sizeof(QRgb));
    const uchar* const sourceBits = source.constBits();
    const auto sourceStride = static_cast<std::ptrdiff_t>(source.bytesPerLine());
    for (int y = top; y < bottom; ++y) {
        const auto* const from =
            reinterpret_cast<const SourcePixel*>(sourceBits + (y - at.y()) * sourceStride);
        lay(pixels + y * stride + left, from + (left - at.x()), right - left);
    }
}

} // namespace

// Any format other than Alpha8 is read as 32-bit pixels, and a pixel counts as painted when any of
// its bits is set.
QRect paintedRect(const QImage& image) {
    const bool isMask = image.format() == QImage::Format_Alpha8;
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* const row = image.constScanLine(y);
        const auto isPainted = [&](int x) {
            return isMask ? row[x] != 0 : reinterpret_cast<const QRgb*>(row)[x] != 0;
        };
        for (int x = 0; x < image.width(); ++x) {
            if (isPainted(x)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                // Rows are visited downwards, so the latest painted one is the lowest.
                bottom = y;
            }
        }
    }
    // right stays at -1 when nothing is painted, which gives a null rectangle. The corners are
    // inclusive: columns 2 to 5 make a width of 4.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The mask is read as 32-bit pixels here, so an Alpha8 mask does not fit. A fully transparent
// colour still has work to do, as it clears the area under the mask.
void tintThrough(QImage& target, const QImage& mask, const QColor& color) {
    const QRgb tint = qPremultiply(color.rgba());
    eachRow<QRgb>(target, QPoint(0, 0), mask, [tint](QRgb* row, const QRgb* from, int width) {
        tintThroughPixelsRow(row, from, tint, width);
    });
}

// The shorter span sets the length, and the rest of a longer target stays as it is.
void layPixelsOver(std::span<QRgb> target, std::span<const QRgb> source) {
    pixelsOverRow(target.data(), source.data(), static_cast<int>(std::min(target.size(), source.size())));
}

// Takes a colour that is already premultiplied, unlike the overload for images, which converts its
// QColor itself.
void layColorOver(std::span<QRgb> target, std::span<const std::uint8_t> coverage, QRgb color) {
    colorThroughAlphaRow(target.data(), coverage.data(), color,
                         static_cast<int>(std::min(target.size(), coverage.size())));
}

void layColorOver(QImage& target, QPoint at, const QImage& mask, const QColor& color) {
    const QRgb tint = qPremultiply(color.rgba());
    // A fully transparent colour would give every pixel back unchanged, so the target is left
    // alone and not detached.
    if (tint == 0) {
        return;
    }
    if (mask.format() == QImage::Format_Alpha8) {
        eachRow<std::uint8_t>(target, at, mask, [tint](QRgb* row, const std::uint8_t* from, int width) {
            colorThroughAlphaRow(row, from, tint, width);
        });
    } else {
        eachRow<QRgb>(target, at, mask, [tint](QRgb* row, const QRgb* from, int width) {
            colorThroughPixelsRow(row, from, tint, width);
        });
    }
}

} // namespace kestrune
