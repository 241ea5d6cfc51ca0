/*
 * Flattens a stack of images and lights once, in the constructor, so that `lay` can colour it anew
 * each frame. The constructor walks each pixel's steps from the bottom up and sorts the pixel into
 * one of two stores: the per-pixel arrays when at most one light reaches it, or the packed met
 * lists when a second does. `lay` first runs one pass over the arrays, which leaves met pixels
 * clear, then composes the met pixels step by step and writes them over that. The order of the two
 * passes matters, as the first writes every pixel.
 */
#include "VeskUI/Design/Views/FlattenedLayers.hpp"

#include "VeskUI/Design/Views/PixelArithmetic.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrune {

namespace {

using Channels = std::array<float, 4>;

// A channel's value from 0 to 1, by its byte.
const std::array<float, 256>& channelValues() {
    static const std::array<float, 256> values = [] {
        std::array<float, 256> table{};
        for (std::size_t value = 0; value < table.size(); ++value) {
            table[value] = static_cast<float>(value) / 255.0f;
        }
        return table;
    }();
    return values;
}

// A channel's byte for a value from 0 to 1, rounded in fixed point: `std::lround` would be a
// library call a channel, nine a pixel of every look flattened.
std::uint32_t channelOf(float value) {
    // The value is scaled to 256ths of a byte, then half a step is added before the shift: 0.5
    // gives 32640, with 128 added 32768, and so 128; 1 gives 65408, and so 255, never 256.
    const auto fixed = static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * (255.0f * 256.0f));
    return (fixed + 128) >> 8;
}

QRgb pixelOf(const Channels& channels) {
    const std::uint32_t alpha = channelOf(channels[3]);
    // A premultiplied channel may not exceed its alpha, which rounding or float error could
    // otherwise let happen.
    const auto channel = [&](std::size_t index) { return std::min(channelOf(channels[index]), alpha); };
    return (alpha << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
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
    const auto width = static_cast<std::size_t>(size.width());
    const std::size_t count = width * static_cast<std::size_t>(size.height());
    base_.assign(count, 0);
    lessened_.assign(count, 0);
    share_.assign(count, 0);
    source_.assign(count, 0);
    // By step: its image or mask, the source it lights (none for an image), and the row being
    // flattened.
    std::vector<const QImage*> images;
    std::vector<std::optional<std::size_t>> sources;
    for (const Step& step : steps) {
        const auto* light = std::get_if<Light>(&step);
        images.push_back(light != nullptr ? light->mask : std::get<Image>(step).image);
        sources.push_back(light != nullptr ? std::optional(light->source) : std::nullopt);
    }
    std::vector<const QRgb*> rows(steps.size());
    const auto rowsAt = [&](int y) {
        for (std::size_t at = 0; at < steps.size(); ++at) {
            rows[at] = reinterpret_cast<const QRgb*>(images[at]->constScanLine(y));
        }
    };
    const std::array<float, 256>& values = channelValues();
    for (int y = 0; y < size.height(); ++y) {
        rowsAt(y);
        for (int x = 0; x < size.width(); ++x) {
            std::size_t first = 0;
            // Searched from the top down, so the first hit is the uppermost opaque image. A light
            // doesn't stop the search even at full coverage: its colour's alpha is known only when
            // the stack is laid.
            for (std::size_t at = steps.size(); at-- > 0;) {
                if (!sources[at] && qAlpha(rows[at][x]) == 255) {
                    first = at;
                    break;
                }
            }
            Channels base{}, lessened{};
            float share = 0;
            std::optional<std::size_t> source;
            bool isMet = false;
            for (std::size_t at = first; at < steps.size() && !isMet; ++at) {
                const QRgb pixel = rows[at][x];
                // Nothing is laid here, so a light whose mask is clear at this pixel doesn't count
                // towards two lights meeting.
                if (pixel == 0) {
                    continue;
                }
                if (!sources[at]) {
                    const Channels laid{values[qRed(pixel)], values[qGreen(pixel)], values[qBlue(pixel)],
                                        values[qAlpha(pixel)]};
                    const float beneath = 1 - laid[3];
                    for (std::size_t channel = 0; channel < 4; ++channel) {
                        // All three numbers are dimmed alike by what the image lets through. With
                        // an image of alpha 0.25 over a base of 0.8, 0.6 of that base remains, and
                        // a light's share of 0.4 beneath becomes 0.3.
                        base[channel] = laid[channel] + beneath * base[channel];
                        lessened[channel] *= beneath;
                    }
                    share *= beneath;
                    continue;
                }
                const float coverage = values[qAlpha(pixel)];
                // True at the second light, even one of the same source or with an image between
                // the two. The loop then ends, and the numbers gathered so far are dropped.
                isMet = source.has_value();
                source = sources[at];
                for (std::size_t channel = 0; channel < 4; ++channel) {
                    lessened[channel] = coverage * base[channel];
                }
                share = coverage;
            }
            const std::size_t index = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
            if (isMet) {
                // The arrays keep their zeros at this index, so the single-light pass writes a
                // clear pixel there.
                metPixels_.push_back(static_cast<std::uint32_t>(index));
                continue;
            }
            base_[index] = pixelOf(base);
            lessened_[index] = atMost(pixelOf(lessened), base_[index]);
            share_[index] = static_cast<std::uint8_t>(channelOf(share));
            // Without a light the source doesn't matter: `lessened` and `share` are both zero, so
            // neither colour has an effect.
            source_[index] = static_cast<std::uint8_t>(source.value_or(0));
        }
    }
    metSteps_.resize(steps.size());
    for (std::size_t at = 0; at < steps.size(); ++at) {
        metSteps_[at].source = sources[at];
    }
    // Each step adds exactly one entry for each met pixel, clear or hidden ones included, so that
    // entry `n` of every list belongs to `metPixels_[n]`. The index is split back into its place:
    // 205 at width 100 is x 5 in row 2.
    for (const std::uint32_t index : metPixels_) {
        const int x = static_cast<int>(index) % size.width();
        rowsAt(static_cast<int>(index) / size.width());
        for (std::size_t at = 0; at < steps.size(); ++at) {
            MetStep& met = metSteps_[at];
            if (met.source) {
                met.coverage.push_back(static_cast<std::uint8_t>(qAlpha(rows[at][x])));
            } else {
                met.pixels.push_back(rows[at][x]);
            }
        }
    }
}

namespace {

#ifndef __clang__
#pragma GCC optimize("tree-vectorize")
#endif

// Computes `base − alpha·lessened + share·colour` for each pixel. The subtraction works on the
// whole 32-bit pixel at once, which holds only because no channel of `lessened` exceeds the
// base's. For a channel with base 200 under a light of coverage 128, `lessened` is 100; a colour
// with alpha 128 and channel 128 takes away about 50 and adds about 64, giving about 214.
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
    // The pixels are taken as one run without gaps between rows: at four bytes a pixel, the rows
    // of a `QImage` need no padding.
    auto* const pixels = reinterpret_cast<QRgb*>(target.bits());
    laySingleLights(pixels, base_.data(), lessened_.data(), share_.data(), source_.data(), colors[0],
                    colors[1], base_.size());
    if (metPixels_.empty()) {
        return;
    }
    // Kept by thread, so that later frames reuse its memory; it is cleared each time because the
    // stack starts on a clear ground.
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
