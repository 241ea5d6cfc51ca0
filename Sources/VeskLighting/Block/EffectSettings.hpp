#pragma once

#include "VeskLighting/Block/LightColor.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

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

    std::array<std::uint8_t, 2> pairBytes() const;

    bool operator==(const EffectSettings&) const = default;
};

// Checks the brightness byte, then the speed nibble, then the colour nibble.
std::expected<EffectSettings, LightingError> decodeEffectSettings(std::uint8_t brightnessByte,
                                                                  std::uint8_t speedColorByte);

} // namespace kestrune
