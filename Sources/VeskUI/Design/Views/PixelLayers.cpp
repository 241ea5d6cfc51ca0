#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdint>

namespace kestrune {

namespace {

// The passes below are written without branches so that the compiler lays several pixels at a
// time; an alpha of 0 or 255 gives the pixel back exactly, so nothing is lost by not testing it.
// Each is built a second time for processors with AVX2, whose multiplies of eight 32-bit lanes at
// once the baseline's SSE2 has to make of shuffles and 64-bit multiplies; the loader picks the one
// the processor runs.
#pragma GCC optimize("tree-vectorize")
#define KESTRUNE_PIXEL_PASS __attribute__((target_clones("avx2", "default")))

// Each channel of a premultiplied pixel times `alpha` / 255, rounded, two channels at a time.
constexpr QRgb scaledPixel(QRgb pixel, std::uint32_t alpha) {
    std::uint32_t redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    std::uint32_t alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

constexpr QRgb pixelOver(QRgb below, QRgb above) {
    return above + scaledPixel(below, 255 - qAlpha(above));
}

KESTRUNE_PIXEL_PASS void pixelsOverRow(QRgb* row, const QRgb* from, int width) {
    for (int x = 0; x < width; ++x) {
        row[x] = pixelOver(row[x], from[x]);
    }
}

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

KESTRUNE_PIXEL_PASS void tintThroughPixelsRow(QRgb* row, const QRgb* coverage, QRgb tint, int width) {
    for (int x = 0; x < width; ++x) {
        row[x] = scaledPixel(tint, qAlpha(coverage[x]));
    }
}

// Calls `lay(targetRow, sourceRow, width)` for each run of a row where `source` at `at` meets
// `target` outside the row's hidden span, the source's row read as `SourcePixel`s.
template <typename SourcePixel, typename Lay>
void eachRow(QImage& target, QPoint at, const QImage& source, std::span<const ColumnSpan> hidden, Lay lay) {
    const int left = std::max(0, at.x()), top = std::max(0, at.y());
    const int right = std::min(target.width(), at.x() + source.width());
    const int bottom = std::min(target.height(), at.y() + source.height());
    if (right <= left) {
        return;
    }
    // Rows found from the first one: `scanLine` would check at every row that the image is not
    // shared, and `constScanLine` that the row lies inside it.
    auto* const pixels = reinterpret_cast<QRgb*>(target.bits());
    const auto stride = static_cast<std::ptrdiff_t>(target.bytesPerLine() / sizeof(QRgb));
    const uchar* const sourceBits = source.constBits();
    const auto sourceStride = static_cast<std::ptrdiff_t>(source.bytesPerLine());
    for (int y = top; y < bottom; ++y) {
        QRgb* const row = pixels + y * stride;
        const auto* const from =
            reinterpret_cast<const SourcePixel*>(sourceBits + (y - at.y()) * sourceStride);
        const ColumnSpan skipped =
            static_cast<std::size_t>(y) < hidden.size() ? hidden[static_cast<std::size_t>(y)] : ColumnSpan{};
        const int skipBegin = skipped.width() > 0 ? std::clamp(skipped.begin, left, right) : right;
        const int skipEnd = skipped.width() > 0 ? std::clamp(skipped.end, skipBegin, right) : right;
        if (skipBegin > left) {
            lay(row + left, from + (left - at.x()), skipBegin - left);
        }
        if (right > skipEnd) {
            lay(row + skipEnd, from + (skipEnd - at.x()), right - skipEnd);
        }
    }
}

} // namespace

QRect paintedRect(const QImage& image) {
    const bool isMask = image.format() == QImage::Format_Alpha8;
    const auto isPainted = [&](int x, int y) {
        return isMask ? image.constScanLine(y)[x] != 0
                      : reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] != 0;
    };
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isPainted(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

std::vector<ColumnSpan> opaqueColumns(const QImage& image, QPoint at, int rows) {
    std::vector<ColumnSpan> opaque(static_cast<std::size_t>(std::max(0, rows)));
    for (int y = std::max(0, at.y()); y < std::min(rows, at.y() + image.height()); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y - at.y()));
        ColumnSpan& widest = opaque[static_cast<std::size_t>(y)];
        for (int x = 0; x < image.width();) {
            if (qAlpha(pixels[x]) != 255) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < image.width() && qAlpha(pixels[x]) == 255) {
                ++x;
            }
            if (x - begin > widest.width()) {
                widest = {begin + at.x(), x + at.x()};
            }
        }
    }
    return opaque;
}

void tintThrough(QImage& target, const QImage& mask, const QColor& color) {
    const QRgb tint = qPremultiply(color.rgba());
    eachRow<QRgb>(target, QPoint(0, 0), mask, {}, [tint](QRgb* row, const QRgb* from, int width) {
        tintThroughPixelsRow(row, from, tint, width);
    });
}

void layPixelsOver(QImage& target, QPoint at, const QImage& source, std::span<const ColumnSpan> hidden) {
    eachRow<QRgb>(target, at, source, hidden, pixelsOverRow);
}

void layColorOver(QImage& target, QPoint at, const QImage& mask, const QColor& color,
                  std::span<const ColumnSpan> hidden) {
    const QRgb tint = qPremultiply(color.rgba());
    if (tint == 0) {
        return;
    }
    if (mask.format() == QImage::Format_Alpha8) {
        eachRow<std::uint8_t>(target, at, mask, hidden,
                              [tint](QRgb* row, const std::uint8_t* from, int width) {
                                  colorThroughAlphaRow(row, from, tint, width);
                              });
    } else {
        eachRow<QRgb>(target, at, mask, hidden, [tint](QRgb* row, const QRgb* from, int width) {
            colorThroughPixelsRow(row, from, tint, width);
        });
    }
}

} // namespace kestrune
