#include "SeenDifference.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kestrune::testing {

namespace {

// A channel may move this much between pixels of like colour: antialiasing's shades.
constexpr int seenChannelTolerance = 24;
// How far, in points, a like pixel is looked for: along a line of text, where another release's
// glyph widths add up, and across it, where only the rounding of the baseline moves.
constexpr int seenAlongLine = 4;
constexpr int seenAcrossLine = 1;
// The patch a change is looked for in, a side of six points (a letter, the stroke of an icon),
// and how many of its pixels must be unseen: the edges that text drawn a little aside leaves
// unseen stay under a half of any patch (18 of 36 at most, over every golden screen between
// Debian 12's and 13's fonts), where a missing letter or icon or another colour leaves 25 and more.
constexpr int seenPatchSide = 6;
static_assert(seenPatchSide * seenPatchSide == SeenDifference::patchPixels);
constexpr int seenPatchLimit = 21;

// The render at one pixel per point, each pixel the mean of the device pixels it covers.
QImage atOnePixelPerPoint(const QImage& image, int pixelsPerPoint) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage points(source.width() / pixelsPerPoint, source.height() / pixelsPerPoint, QImage::Format_ARGB32);
    const int covered = pixelsPerPoint * pixelsPerPoint;
    for (int y = 0; y < points.height(); ++y) {
        for (int x = 0; x < points.width(); ++x) {
            std::array<int, 4> sum{};
            for (int dy = 0; dy < pixelsPerPoint; ++dy) {
                const auto* line =
                    reinterpret_cast<const QRgb*>(source.constScanLine(y * pixelsPerPoint + dy));
                for (int dx = 0; dx < pixelsPerPoint; ++dx) {
                    const QRgb pixel = line[x * pixelsPerPoint + dx];
                    sum[0] += qRed(pixel);
                    sum[1] += qGreen(pixel);
                    sum[2] += qBlue(pixel);
                    sum[3] += qAlpha(pixel);
                }
            }
            points.setPixel(x, y,
                            qRgba(sum[0] / covered, sum[1] / covered, sum[2] / covered, sum[3] / covered));
        }
    }
    return points;
}

bool alike(QRgb one, QRgb other) {
    return std::abs(qRed(one) - qRed(other)) <= seenChannelTolerance &&
           std::abs(qGreen(one) - qGreen(other)) <= seenChannelTolerance &&
           std::abs(qBlue(one) - qBlue(other)) <= seenChannelTolerance &&
           std::abs(qAlpha(one) - qAlpha(other)) <= seenChannelTolerance;
}

// Marks with 1 each pixel of `one` that has no like pixel near it in `other`.
void markUnseen(const QImage& one, const QImage& other, std::vector<int>& unseen) {
    const int width = one.width();
    const int height = one.height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = one.pixel(x, y);
            bool seen = false;
            for (int dy = -seenAcrossLine; dy <= seenAcrossLine && !seen; ++dy) {
                const int nearY = y + dy;
                if (nearY < 0 || nearY >= height) {
                    continue;
                }
                const auto* line = reinterpret_cast<const QRgb*>(other.constScanLine(nearY));
                for (int dx = -seenAlongLine; dx <= seenAlongLine && !seen; ++dx) {
                    const int nearX = x + dx;
                    seen = nearX >= 0 && nearX < width && alike(pixel, line[nearX]);
                }
            }
            if (!seen) {
                unseen[static_cast<std::size_t>(y) * width + x] = 1;
            }
        }
    }
}

// The patch with the most pixels `unseen` marks.
SeenDifference worstPatch(const std::vector<int>& unseen, int width, int height) {
    // Sums over every rectangle from the origin, so that each patch is counted in four reads.
    std::vector<int> sums(static_cast<std::size_t>(width + 1) * (height + 1), 0);
    const auto sum = [&](int x, int y) -> int& {
        return sums[static_cast<std::size_t>(y) * (width + 1) + x];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sum(x + 1, y + 1) =
                unseen[static_cast<std::size_t>(y) * width + x] + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
        }
    }
    SeenDifference worst;
    for (int y = 0; y + seenPatchSide <= height; ++y) {
        for (int x = 0; x + seenPatchSide <= width; ++x) {
            const int count = sum(x + seenPatchSide, y + seenPatchSide) - sum(x, y + seenPatchSide) -
                              sum(x + seenPatchSide, y) + sum(x, y);
            if (count > worst.unseen) {
                worst = {QPoint(x, y), count};
            }
        }
    }
    return worst;
}

} // namespace

std::optional<SeenDifference> seenDifference(const QImage& render, const QImage& golden, int pixelsPerPoint) {
    const QImage rendered = atOnePixelPerPoint(render, pixelsPerPoint);
    const QImage stored = atOnePixelPerPoint(golden, pixelsPerPoint);
    const int width = rendered.width();
    const int height = rendered.height();
    // Each way apart: what the render lost, and what it drew that the golden image does not have.
    SeenDifference worst;
    for (const auto& [one, other] : {std::pair{&rendered, &stored}, std::pair{&stored, &rendered}}) {
        std::vector<int> unseen(static_cast<std::size_t>(width) * height, 0);
        markUnseen(*one, *other, unseen);
        const SeenDifference patch = worstPatch(unseen, width, height);
        if (patch.unseen > worst.unseen) {
            worst = patch;
        }
    }
    if (worst.unseen <= seenPatchLimit) {
        return std::nullopt;
    }
    worst.at *= pixelsPerPoint;
    return worst;
}

} // namespace kestrune::testing
