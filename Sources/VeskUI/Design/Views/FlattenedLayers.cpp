#include "VeskUI/Design/Views/FlattenedLayers.hpp"

#include "VeskUI/Design/Views/PixelArithmetic.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrune {

namespace {

using Channels = std::array<double, 4>;

// A pixel's channels (red, green, blue, alpha) from 0 to 1.
Channels channelsOf(QRgb pixel) {
    return {qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0, qAlpha(pixel) / 255.0};
}

std::uint8_t channelOf(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value * 255), 0L, 255L));
}

QRgb pixelOf(const Channels& channels) {
    const std::uint8_t alpha = channelOf(channels[3]);
    const auto channel = [&](std::size_t index) { return std::min(channelOf(channels[index]), alpha); };
    return qRgba(channel(0), channel(1), channel(2), alpha);
}

// Each channel of `lessened` at most the base's, so that taking it away borrows from no other.
QRgb atMost(QRgb lessened, QRgb base) {
    return qRgba(std::min(qRed(lessened), qRed(base)), std::min(qGreen(lessened), qGreen(base)),
                 std::min(qBlue(lessened), qBlue(base)), std::min(qAlpha(lessened), qAlpha(base)));
}

} // namespace

// From the last image opaque at a pixel (what lies beneath it is hidden) a pixel starts clear, as
// `P − a·N + q·L` with all three nothing: each image `S` makes that `S + (1 − S.alpha)·(P − a·N +
// q·L)`, and the one light through coverage `k`, over `P` alone, `P − a·k·P + k·L`.
FlattenedLayers::FlattenedLayers(QSize size, std::span<const Step> steps)
    : size_(size) {
    const auto count = static_cast<std::size_t>(size.width() * size.height());
    base_.assign(count, 0);
    lessened_.assign(count, 0);
    share_.assign(count, 0);
    source_.assign(count, 0);
    const auto pixelAt = [](const QImage& image, int x, int y) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            std::size_t first = 0;
            for (std::size_t at = steps.size(); at-- > 0;) {
                const auto* image = std::get_if<Image>(&steps[at]);
                if (image != nullptr && qAlpha(pixelAt(*image->image, x, y)) == 255) {
                    first = at;
                    break;
                }
            }
            Channels base{}, lessened{};
            double share = 0;
            std::optional<std::size_t> source;
            bool isMet = false;
            for (std::size_t at = first; at < steps.size() && !isMet; ++at) {
                if (const auto* image = std::get_if<Image>(&steps[at])) {
                    const Channels laid = channelsOf(pixelAt(*image->image, x, y));
                    const double beneath = 1 - laid[3];
                    for (std::size_t channel = 0; channel < 4; ++channel) {
                        base[channel] = laid[channel] + beneath * base[channel];
                        lessened[channel] *= beneath;
                    }
                    share *= beneath;
                    continue;
                }
                const auto& light = std::get<Light>(steps[at]);
                const double coverage = qAlpha(pixelAt(*light.mask, x, y)) / 255.0;
                if (coverage == 0) {
                    continue;
                }
                isMet = source.has_value();
                source = light.source;
                for (std::size_t channel = 0; channel < 4; ++channel) {
                    lessened[channel] = coverage * base[channel];
                }
                share = coverage;
            }
            const auto index = static_cast<std::size_t>(y * size.width() + x);
            if (isMet) {
                metPixels_.push_back(static_cast<std::uint32_t>(index));
                continue;
            }
            base_[index] = pixelOf(base);
            lessened_[index] = atMost(pixelOf(lessened), base_[index]);
            share_[index] = channelOf(share);
            source_[index] = static_cast<std::uint8_t>(source.value_or(0));
        }
    }
    metSteps_.resize(steps.size());
    for (std::size_t at = 0; at < steps.size(); ++at) {
        MetStep& met = metSteps_[at];
        for (const std::uint32_t index : metPixels_) {
            const int x = static_cast<int>(index) % size.width(), y = static_cast<int>(index) / size.width();
            if (const auto* image = std::get_if<Image>(&steps[at])) {
                met.pixels.push_back(pixelAt(*image->image, x, y));
            } else {
                const auto& light = std::get<Light>(steps[at]);
                met.coverage.push_back(static_cast<std::uint8_t>(qAlpha(pixelAt(*light.mask, x, y))));
                met.source = light.source;
            }
        }
    }
}

namespace {

#pragma GCC optimize("tree-vectorize")

KESTRUNE_PIXEL_PASS void laySingleLights(QRgb* target, const QRgb* base, const QRgb* lessened,
                                         const std::uint8_t* share, const std::uint8_t* source, QRgb first,
                                         QRgb second, std::size_t count) {
    const std::uint32_t firstAlpha = first >> 24, secondAlpha = second >> 24;
    for (std::size_t index = 0; index < count; ++index) {
        const bool isSecond = source[index] != 0;
        const QRgb color = isSecond ? second : first;
        const std::uint32_t alpha = isSecond ? secondAlpha : firstAlpha;
        target[index] = premultipliedSum(base[index] - scaledPixel(lessened[index], alpha),
                                         scaledPixel(color, share[index]));
    }
}

} // namespace

void FlattenedLayers::lay(QImage& target, const std::array<QRgb, sources>& colors) const {
    auto* const pixels = reinterpret_cast<QRgb*>(target.bits());
    laySingleLights(pixels, base_.data(), lessened_.data(), share_.data(), source_.data(), colors[0],
                    colors[1], base_.size());
    if (metPixels_.empty()) {
        return;
    }
    thread_local std::vector<QRgb> met;
    met.assign(metPixels_.size(), 0);
    for (const MetStep& step : metSteps_) {
        if (step.source) {
            layColorOver(met, step.coverage, colors[*step.source]);
        } else {
            layPixelsOver(met, step.pixels);
        }
    }
    for (std::size_t at = 0; at < metPixels_.size(); ++at) {
        pixels[metPixels_[at]] = met[at];
    }
}

} // namespace kestrune
