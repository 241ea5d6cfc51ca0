#pragma once

#include "VeskRules/Appearance/RGBColor.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kestrune {

// A colour of the design system: sRGB channels and opacity, each meant to lie in 0…1.
struct Tone {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // The channels of 0xRRGGBB over 255; the alpha clamped to 0…1.
    static Tone fromHex(std::uint32_t hex, double alpha = 1);
    static Tone of(RGBColor color) { return fromHex(color.hex()); }

    // Channels times 255, rounded half away from zero, packed 0xRRGGBB; alpha dropped.
    std::uint32_t hex() const;

    // Relative luminance of sRGB; alpha takes no part.
    double luminance() const;
    // Every field moves toward the other by the fraction (clamped to 0…1).
    Tone mixed(const Tone& other, double fraction) const;
    // The tone laid over the one below it, as painting composes them: its alpha is its share.
    Tone over(const Tone& below) const;

    // The HSL view.
    double hue() const;
    double saturation() const;
    double lightness() const;
    // The same hue with saturation and/or lightness replaced.
    Tone with(std::optional<double> saturation, std::optional<double> lightness) const;
    // The hue moved toward 240 degrees (blue) by share of the distance, at most limit degrees.
    double hueTowardShadow(double share, double limit) const;

    // The tone itself when it reads at the ratio on the background; else the nearest lightness
    // that does, searched toward the preferred end first; else opaque black or white.
    Tone ensuringContrast(double ratio, const Tone& background) const;
    // The same on every one of the backgrounds (lighter, it must read on the lightest; darker, on
    // the darkest); when no lightness reads on all, opaque black or white, whichever reads better
    // on the worst of them.
    Tone ensuringContrast(double ratio, std::span<const Tone> backgrounds) const;

    bool operator==(const Tone&) const = default;

private:
    std::optional<Tone> firstReadable(double ratio, const Tone& background, double direction) const;
};

// No colour at all, for what draws nothing.
inline constexpr Tone clearTone{0, 0, 0, 0};

// The opaque tone of hue (degrees), saturation and lightness.
Tone hslTone(double hue, double saturation, double lightness);

// (lighter + 0.05) / (darker + 0.05) of the two luminances.
double contrastRatio(const Tone& first, const Tone& second);

// Each component clamped to 0…1, times 255, rounded half away from zero.
RGBColor rgbColorFromComponents(double red, double green, double blue);

// The colour moved toward a grey level (0 black, 1 white) by the amount (clamped to 0…1).
RGBColor mixedTowardGrey(RGBColor color, double level, double amount);

std::size_t hashValue(const Tone& tone);

// A palette token, read again whenever the theme changes.
using ToneSource = Tone (*)();

} // namespace kestrune

template <> struct std::hash<kestrune::Tone> {
    std::size_t operator()(const kestrune::Tone& tone) const noexcept { return kestrune::hashValue(tone); }
};
