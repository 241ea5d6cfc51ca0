/*
 * Does the colour arithmetic of the design system. The sRGB channels are what a tone stores; hue,
 * saturation and lightness are worked out from them on demand, and hslTone leads back. To make a
 * tone readable, ensuringContrast picks a direction and the background that matters, and
 * firstReadable searches the lightness that way, judging each candidate by its relative luminance.
 * Alpha takes no part in contrast, so a translucent tone has to be composed with over() before its
 * contrast means anything.
 */
#include "VeskUI/Design/Tone.hpp"

#include "VeskRules/Hashing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrune {

namespace {

double clampUnit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The sRGB decoding curve: a straight line near black, a power above it. Luminance weights are
// only valid on these linear values.
double linearised(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double reducedDegrees(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the full turn added to become
    // 330.
    double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

// Expects a channel in 0…1, as hex() packs the result without masking it. 0.5 gives 127.5 and
// rounds to 128.
std::uint32_t byteOf(double channel) {
    return static_cast<std::uint32_t>(std::round(channel * 255.0));
}

constexpr double lightnessStep = 0.005;

double luminanceContrast(double first, double second) {
    // Taking the larger first makes the order of arguments irrelevant. The 0.05 keeps the divisor
    // above zero, so ratios run from 1 to 21 for luminances in 0…1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

Tone Tone::fromHex(std::uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0,
            clampUnit(alpha)};
}

std::uint32_t Tone::hex() const {
    return byteOf(red) << 16 | byteOf(green) << 8 | byteOf(blue);
}

double Tone::luminance() const {
    return 0.2126 * linearised(red) + 0.7152 * linearised(green) + 0.0722 * linearised(blue);
}

Tone Tone::mixed(const Tone& other, double fraction) const {
    double t = clampUnit(fraction);
    auto mix = [t](double from, double to) { return clampUnit(from + (to - from) * t); };
    return {mix(red, other.red), mix(green, other.green), mix(blue, other.blue), mix(alpha, other.alpha)};
}

Tone Tone::over(const Tone& below) const {
    // What lies below counts only where the upper tone lets it through. Alpha 0.5 over alpha 0.5
    // leaves it 0.25, so 0.75 is covered and the upper colour has two thirds of the mix.
    const double top = clampUnit(alpha), under = clampUnit(below.alpha) * (1 - top);
    const double covered = top + under;
    // Two fully transparent tones cover nothing, and the division below would be by zero.
    if (covered <= 0) {
        return clearTone;
    }
    auto compose = [&](double upper, double lower) { return (upper * top + lower * under) / covered; };
    return {compose(red, below.red), compose(green, below.green), compose(blue, below.blue), covered};
}

double Tone::lightness() const {
    return (std::max({red, green, blue}) + std::min({red, green, blue})) / 2.0;
}

double Tone::saturation() const {
    double high = std::max({red, green, blue});
    double low = std::min({red, green, blue});
    // The widest spread of channels this lightness allows. Channels from 0.2 to 0.6 have lightness
    // 0.4, divisor 0.8 and saturation 0.5. It falls to zero at black and white, which count as
    // unsaturated.
    double divisor = 1.0 - std::abs(2.0 * lightness() - 1.0);
    return divisor < 1e-9 ? 0.0 : clampUnit((high - low) / divisor);
}

double Tone::hue() const {
    double high = std::max({red, green, blue});
    double delta = high - std::min({red, green, blue});
    // A grey has no hue; 0 stands in for it and avoids dividing by a zero spread.
    if (delta <= 1e-9) {
        return 0.0;
    }
    double sector = 0;
    // The exact comparison is sound, since `high` is a copy of one of the channels. Between red
    // and magenta the sector is negative: (1, 0, 0.5) gives -0.5, which is -30 degrees and comes
    // back as 330.
    if (high == red) {
        sector = std::fmod((green - blue) / delta, 6.0);
    } else if (high == green) {
        sector = (blue - red) / delta + 2.0;
    } else {
        sector = (red - green) / delta + 4.0;
    }
    return reducedDegrees(sector * 60.0);
}

Tone Tone::with(std::optional<double> newSaturation, std::optional<double> newLightness) const {
    // A grey's hue reads as 0, so giving it saturation turns it reddish. hslTone answers an opaque
    // tone, hence the alpha put back below.
    Tone result = hslTone(hue(), newSaturation.value_or(saturation()), newLightness.value_or(lightness()));
    result.alpha = clampUnit(alpha);
    return result;
}

double Tone::hueTowardShadow(double share, double limit) const {
    double current = hue();
    double distance = 240.0 - current;
    // Takes the shorter way round the circle. From hue 30 the distance is 210, which becomes -150;
    // with share 0.1 and limit 10 the step is 10 and the hue becomes 20.
    if (std::abs(distance) > 180.0) {
        distance += distance > 0 ? -360.0 : 360.0;
    }
    double step = std::min(limit, std::abs(distance) * share);
    return reducedDegrees(distance < 0 ? current - step : current + step);
}

std::optional<Tone> Tone::firstReadable(double ratio, const Tone& background, double direction) const {
    // Only the lightness changes from one candidate to the next, which a light's legend walks
    // through at every frame: the background's luminance, the hue and the saturation are worked
    // out once.
    const double backgroundLuminance = background.luminance();
    const double candidateHue = hue(), candidateSaturation = saturation();
    const double end = direction > 0 ? 1.0 : 0.0;
    const double start = lightness();
    // Rounded up so that the last step reaches the end. From lightness 0.4325 upward, 113.5 steps
    // become 114, and candidate 114 is exactly 1 instead of 1.0025.
    const auto steps = static_cast<int>(std::ceil(std::abs(end - start) / lightnessStep));
    // A tone already at the end has zero steps; the search still needs an upper bound above 0, and
    // hslTone clamps a lightness past the end.
    const int last = steps > 1 ? steps : 1;
    const auto candidate = [&](int index) {
        const double candidateLightness = index == steps ? end : start + direction * lightnessStep * index;
        Tone found = hslTone(candidateHue, candidateSaturation, candidateLightness);
        found.alpha = clampUnit(alpha);
        return found;
    };
    const auto reads = [&](const Tone& found) {
        return luminanceContrast(found.luminance(), backgroundLuminance) >= ratio;
    };
    if (const Tone first = candidate(0); reads(first)) {
        return first;
    }
    // The luminance moves one way with the lightness. Starting unreadable, the walk is too close to
    // the background until it has passed it far enough, and reads from then on: the first
    // readable step is found by halving.
    if (!reads(candidate(last))) {
        return std::nullopt;
    }
    int unreadable = 0, readable = last;
    // `unreadable` always fails and `readable` always passes, so when they are neighbours
    // `readable` is the smallest change that works. 200 steps take at most eight rounds.
    while (readable - unreadable > 1) {
        const int middle = unreadable + (readable - unreadable) / 2;
        if (reads(candidate(middle))) {
            readable = middle;
        } else {
            unreadable = middle;
        }
    }
    return candidate(readable);
}

Tone Tone::ensuringContrast(double ratio, const Tone& background) const {
    return ensuringContrast(ratio, std::span(&background, 1));
}

Tone Tone::ensuringContrast(double ratio, std::span<const Tone> backgrounds) const {
    const auto worstOf = [&backgrounds](const Tone& ink) {
        // With no backgrounds the worst stays infinite and the tone is returned as it is, before
        // the extremes below are dereferenced.
        double worst = std::numeric_limits<double>::infinity();
        for (const Tone& background : backgrounds) {
            worst = std::min(worst, contrastRatio(ink, background));
        }
        return worst;
    };
    if (worstOf(*this) >= ratio) {
        return *this;
    }
    // A lighter ink has to read on the lightest background, a darker one on the darkest.
    const auto [darkest, lightest] = std::ranges::minmax_element(backgrounds, {}, &Tone::luminance);
    // White and black contrast equally with a luminance of about 0.18, so below it going lighter
    // has more room, and above it going darker.
    const double preferred = lightest->luminance() < 0.18 ? 1.0 : -1.0;
    for (const double direction : {preferred, -preferred}) {
        const std::optional<Tone> found =
            firstReadable(ratio, direction > 0 ? *lightest : *darkest, direction);
        // firstReadable saw one background only. An ink far darker than the lightest reads there
        // at once, yet may vanish on the darkest, so all are tested again.
        if (found && worstOf(*found) >= ratio) {
            return *found;
        }
    }
    const Tone white{1, 1, 1, 1};
    const Tone black{0, 0, 0, 1};
    return worstOf(white) > worstOf(black) ? white : black;
}

Tone hslTone(double hue, double saturation, double lightness) {
    double h = reducedDegrees(hue) / 60.0;
    double s = clampUnit(saturation);
    double l = clampUnit(lightness);
    // Chroma is the spread between the largest and smallest channel, `x` the middle channel before
    // `m` lifts all three to the lightness. Hue 30 at full saturation and lightness 0.5 gives
    // chroma 1, x 0.5 and m 0: (1, 0.5, 0).
    double chroma = (1.0 - std::abs(2.0 * l - 1.0)) * s;
    double x = chroma * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    double m = l - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    // The sector from magenta to red. A hue rounded up to a full 360 lands here too, with x at 0,
    // and still gives red.
    default:
        r = chroma, b = x;
        break;
    }
    return {clampUnit(r + m), clampUnit(g + m), clampUnit(b + m), 1.0};
}

double contrastRatio(const Tone& first, const Tone& second) {
    return luminanceContrast(first.luminance(), second.luminance());
}

RGBColor rgbColorFromComponents(double red, double green, double blue) {
    return RGBColor(Tone{clampUnit(red), clampUnit(green), clampUnit(blue), 1}.hex());
}

RGBColor mixedTowardGrey(RGBColor color, double level, double amount) {
    double t = clampUnit(amount);
    // At level 0.5 and amount 0.25 a channel of 1 becomes 0.875.
    auto mix = [&](double channel) { return channel + t * (level - channel); };
    return rgbColorFromComponents(mix(color.red()), mix(color.green()), mix(color.blue()));
}

std::size_t hashValue(const Tone& tone) {
    std::size_t seed = 0;
    // These are the same four fields that equality compares, as a hash must agree with it; a field
    // added to Tone belongs here too.
    for (double field : {tone.red, tone.green, tone.blue, tone.alpha}) {
        hashCombine(seed, std::hash<double>{}(field));
    }
    return seed;
}

} // namespace kestrune
