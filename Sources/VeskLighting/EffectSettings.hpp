#pragma once

#include "VeskLighting/LightColor.hpp"
#include "VeskLighting/LightingError.hpp"
#include "VeskLighting/LightingLevels.hpp"

#include <array>
#include <cstdint>
#include <expected>

namespace kestrune {

// One effect's settings as the lighting block keeps them in two bytes: the brightness, then the
// speed in the high nibble and the colour code in the low one.
struct EffectSettings {
    Brightness brightness;
    Speed speed;
    LightColor color;

    // Checks the brightness byte, then the speed nibble, then the colour nibble.
    static std::expected<EffectSettings, LightingError> decode(std::uint8_t brightnessByte,
                                                               std::uint8_t speedColorByte);

    std::array<std::uint8_t, 2> pairBytes() const;

    bool operator==(const EffectSettings&) const = default;
};

} // namespace kestrune
