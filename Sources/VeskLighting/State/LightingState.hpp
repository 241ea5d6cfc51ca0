#pragma once

#include "VeskLighting/Block/EffectSettings.hpp"
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"
#include "VeskLighting/State/BatteryStatus.hpp"

#include <cstdint>
#include <expected>
#include <optional>

namespace kestrune {

// The keyboard's lighting as the application shows it.
struct LightingState {
    std::uint8_t effectID = 0;
    std::optional<LightEffect> effect;      // absent when the effect id names no effect
    std::optional<EffectSettings> settings; // absent for `off`, `perKey` and an unknown effect
    std::uint8_t perKeyFlag = 0;
    std::uint8_t sleepCode = 0;
    std::optional<BatteryStatus> battery;

    bool operator==(const LightingState&) const = default;
};

// An unknown effect still decodes (without effect and settings); a settings byte out of range does
// not.
std::expected<LightingState, LightingError> decodeLightingState(const LEDSettingsBlock& block,
                                                                std::optional<BatteryStatus> battery);

} // namespace kestrune
