/*
 * Combines a settings block and an already decoded battery status into one state, failing only
 * when the active effect's settings do not decode.
 */
#include "VeskLighting/State/LightingState.hpp"

namespace kestrune {

std::expected<LightingState, LightingError> decodeLightingState(const LEDSettingsBlock& block,
                                                                std::optional<BatteryStatus> battery) {
    LightingState state;
    state.effectID = block.effectID();
    state.perKeyFlag = block.perKeyFlag();
    state.sleepCode = block.sleepCode();
    state.battery = battery;
    if (const auto effect = block.activeEffect()) {
        state.effect = *effect;
        // An effect without a settings offset leaves settings empty; asking first keeps that case
        // from ending as an error.
        if (LEDSettingsBlock::settingsOffset(*effect)) {
            const auto settings = block.settings(*effect);
            if (!settings) {
                return std::unexpected(settings.error());
            }
            state.settings = *settings;
        }
    }
    return state;
}

} // namespace kestrune
