/*
 * Finds the vivid colour that weighs most in a block of RGBA pixels. Each pixel that is opaque,
 * bright and saturated enough goes into one of twelve hue buckets, and the weighted average of the
 * heaviest bucket is raised to a minimum saturation and value. HSV carries that average from
 * channels to hue and back. The pixels must have straight alpha, so premultiplied ones go through
 * unpremultiply first.
 */
#include "VeskUI/KeyColors/IconDominantColor.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrune {

namespace {

// Twelve sectors of 30 degrees each.
constexpr std::size_t iconHueSectors = 12;
constexpr double iconMinimumAlpha = 128, iconMinimumValue = 0.2, iconMinimumSaturation = 0.25;
constexpr double iconRaisedSaturation = 0.6, iconRaisedValue = 0.9;

// The hue of components whose largest is `value` and whose spread `chroma` is above zero.
double iconHue(double red, double green, double blue, double value, double chroma) {
    // The largest channel picks the third of the colour circle, and the difference of the other
    // two says how far to either side the hue lies.
    double sector = 0;
    if (value == red) {
        // Negative when blue exceeds green; the 360 added at the end brings it back into range.
        // Red 1, green 0 and blue 0.5 give -0.5, so -30 + 360 = 330 degrees.
        sector = std::fmod((green - blue) / chroma, 6.0);
    } else if (value == green) {
        sector = (blue - red) / chroma + 2;
    } else {
        sector = (red - green) / chroma + 4;
    }
    return std::fmod(60 * sector + 360, 360.0);
}

// The pixels of one hue sector: their total weight and their weighted channel bytes.
struct IconHueBucket {
    double weight = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
};

} // namespace

HSV HSV::of(double red, double green, double blue) {
    const double value = std::max({red, green, blue});
    const double chroma = value - std::min({red, green, blue});
    // A grey has no spread and gets hue 0, and black gets saturation 0, so neither divides by
    // zero.
    return {chroma > 0 ? iconHue(red, green, blue, value, chroma) : 0, value > 0 ? chroma / value : 0, value};
}

KeyColor HSV::keyColor() const {
    // The hue picks one of six 60-degree sectors, and second is the middle channel, which rises
    // and falls between them. For hue 90 with saturation and value 1, sector is 1.5, second 0.5
    // and base 0, which gives 128, 255, 0.
    const double sector = hue / 60;
    const double chroma = saturation * value;
    const double second = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    const double base = value - chroma;
    std::array<double, 3> parts{};
    switch (static_cast<int>(sector)) {
    case 0:
        parts = {chroma, second, 0};
        break;
    case 1:
        parts = {second, chroma, 0};
        break;
    case 2:
        parts = {0, chroma, second};
        break;
    case 3:
        parts = {0, second, chroma};
        break;
    case 4:
        parts = {second, 0, chroma};
        break;
    default:
        parts = {chroma, 0, second};
        break;
    }
    const auto channel = [&](double part) { return std::llround((base + part) * 255); };
    return KeyColor::clamped(channel(parts[0]), channel(parts[1]), channel(parts[2]));
}

std::optional<KeyColor> IconDominantColor::color(std::span<const std::uint8_t> rgba) {
    std::array<IconHueBucket, iconHueSectors> buckets{};
    for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4) {
        // Alpha 128 still counts and 127 does not.
        if (rgba[at + 3] < iconMinimumAlpha) {
            continue;
        }
        const double red = rgba[at] / 255.0, green = rgba[at + 1] / 255.0, blue = rgba[at + 2] / 255.0;
        const double value = std::max({red, green, blue});
        const double chroma = value - std::min({red, green, blue});
        const double saturation = value > 0 ? chroma / value : 0;
        // A zero spread is ruled out before iconHue, which divides by it.
        if (chroma == 0 || value < iconMinimumValue || saturation < iconMinimumSaturation) {
            continue;
        }
        const double hue = iconHue(red, green, blue, value, chroma);
        const auto sector =
            std::min(static_cast<std::size_t>(hue * iconHueSectors / 360), iconHueSectors - 1);
        // Value times saturation equals the chroma, so pure red weighs 1 and a dull or dark pixel
        // little. A small vivid area can thus outweigh a larger pale one.
        const double weight = value * saturation;
        IconHueBucket& bucket = buckets[sector];
        bucket.weight += weight;
        // The colour sums use the bytes as they are; dividing by the weight, and then by 255,
        // brings the average back to 0…1.
        bucket.red += weight * rgba[at];
        bucket.green += weight * rgba[at + 1];
        bucket.blue += weight * rgba[at + 2];
    }
    // On equal weights the lower hue stays.
    const IconHueBucket* best = &buckets.front();
    for (const IconHueBucket& bucket : buckets) {
        if (bucket.weight > best->weight) {
            best = &bucket;
        }
    }
    // No pixel passed the tests, so there is no average to take and no weight to divide by.
    if (best->weight <= 0) {
        return std::nullopt;
    }
    HSV dominant = HSV::of(best->red / best->weight / 255, best->green / best->weight / 255,
                           best->blue / best->weight / 255);
    // Only raised, never lowered, and the hue stays: saturation 0.5 and value 0.4 become 0.6 and
    // 0.9.
    dominant.saturation = std::max(dominant.saturation, iconRaisedSaturation);
    dominant.value = std::max(dominant.value, iconRaisedValue);
    return dominant.keyColor();
}

void IconDominantColor::unpremultiply(std::span<std::uint8_t> rgba) {
    for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4) {
        const unsigned alpha = rgba[at + 3];
        // Alpha 0 would divide by zero, and at 255 the channels are already straight.
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (std::size_t channel = at; channel < at + 3; ++channel) {
            // Channel 64 at alpha 128 gives 16320 / 128 = 127. A channel larger than its alpha
            // would pass 255, and the cap keeps it from wrapping in the byte.
            rgba[channel] = static_cast<std::uint8_t>(std::min(255u, rgba[channel] * 255u / alpha));
        }
    }
}

} // namespace kestrune
