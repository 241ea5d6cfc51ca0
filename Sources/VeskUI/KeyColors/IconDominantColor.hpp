#pragma once

// The colour a key takes from the icon of the app it opens: the icon's dominant vivid hue, made
// bright and saturated enough to read on a keycap. Greys, dark and washed-out pixels take no part.

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace kestrune {

// Hue in degrees (0 up to 360), saturation and value in 0…1.
struct HSV {
    double hue = 0;
    double saturation = 0;
    double value = 0;

    // From components in 0…1.
    static HSV of(double red, double green, double blue);
    // Channels rounded half away from zero.
    KeyColor keyColor() const;

    bool operator==(const HSV&) const = default;
};

namespace IconDominantColor {

// RGBA pixels, 4 bytes each; a trailing part of a pixel is ignored. None when no pixel is vivid.
std::optional<KeyColor> color(std::span<const std::uint8_t> rgba);

// Divides the alpha out of premultiplied RGBA pixels, in place: each channel c of a pixel whose
// alpha a lies in 1…254 becomes c × 255 / a in integer division, capped at 255.
void unpremultiply(std::span<std::uint8_t> rgba);

} // namespace IconDominantColor

} // namespace kestrune
