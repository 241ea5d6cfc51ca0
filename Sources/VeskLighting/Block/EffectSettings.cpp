/*
 * Converts an effect's brightness, speed and colour to and from their two stored bytes, refusing a
 * pair at its first invalid value.
 */
#include "VeskLighting/Block/EffectSettings.hpp"

namespace kestrune {

std::expected<EffectSettings, LightingError> decodeEffectSettings(std::uint8_t brightnessByte,
                                                                  std::uint8_t speedColorByte) {
    const auto brightness = Brightness::make(brightnessByte);
    if (!brightness) {
        return std::unexpected(brightness.error());
    }
    // For 0x37 the shift leaves speed 3, and the mask below leaves colour code 7.
    const auto speed = Speed::make(speedColorByte >> 4);
    if (!speed) {
        return std::unexpected(speed.error());
    }
    const auto color = lightColorWithCode(speedColorByte & 0x0F);
    if (!color) {
        return std::unexpected(color.error());
    }
    return EffectSettings{*brightness, *speed, *color};
}

std::array<std::uint8_t, 2> EffectSettings::pairBytes() const {
    // The reverse packing: speed 3 and colour code 7 give 0x37.
    return {brightness.level(), static_cast<std::uint8_t>(speed.level() << 4 | colorCode(color))};
}

} // namespace kestrune
