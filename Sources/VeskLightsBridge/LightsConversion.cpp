/*
 * Translates in both directions between the keyboard's stored lighting block and the values of the
 * lights panel. Reading caps stored values at the panel's ranges; writing compares a request with
 * the raw stored values and lists only the differences. Both directions take the current effect
 * from the same helper, so they agree on per-key mode.
 */
#include "VeskLightsBridge/LightsConversion.hpp"

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/State/LightingState.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Only the upper end is capped, and only for display. A stored level one above the range shows as
// the upper end, and a request for that shown value still counts as a change in `changes`.
LightEffectSettings shown(const EffectSettings& stored) {
    return {std::min<int>(stored.brightness.level(), LightEffectSettings::brightnessRange.upper),
            std::min<int>(stored.speed.level(), LightEffectSettings::speedRange.upper),
            std::min<int>(colorCode(stored.color), LightEffectSettings::colorRange.upper)};
}

// The per-key flag overrides the effect number in the block, which may still name another effect.
int effectInForce(const LEDSettingsBlock& block) {
    return block.isPerKeyMode() ? hardwareID(LightEffect::perKey) : block.effectID();
}

} // namespace

std::expected<KeyboardLightsState, LightingError> LightsConversion::snapshot(const LEDSettingsBlock& block) {
    const auto state = decodeLightingState(block, std::nullopt);
    if (!state) {
        return std::unexpected(state.error());
    }
    KeyboardLightsState snapshot{
        LightsStatus::connected(),
        {effectInForce(block), state->settings ? shown(*state->settings) : LightEffectSettings::fallback()},
        {}};
    for (const LightEffect effect : editableEffects()) {
        // An effect whose slot cannot be read is left out of the map; the snapshot as a whole
        // still succeeds.
        if (const auto slot = block.settings(effect)) {
            snapshot.remembered.emplace(hardwareID(effect), shown(*slot));
        }
    }
    return snapshot;
}

std::expected<std::vector<LightingChange>, LightingError>
LightsConversion::changes(const LEDSettingsBlock& block, const LightsSettings& settings) {
    const auto requested = selectableLightEffect(settings.effectID);
    if (!requested) {
        return std::unexpected(requested.error());
    }
    std::vector<LightingChange> changes;
    // With per-key mode on and effect 3 still in the block, a request for 3 compares 21 with 3, so
    // the effect change is listed and the keyboard is asked to leave per-key mode.
    if (effectInForce(block) != settings.effectID) {
        changes.emplace_back(*requested);
    }
    if (*requested == LightEffect::off) {
        return changes;
    }
    // The comparison uses the requested effect's slot, not the current one's, since each effect
    // keeps its own values.
    const auto slot = block.settings(*requested);
    if (!slot) {
        return std::unexpected(slot.error());
    }
    const LightEffectSettings& values = settings.values;
    if (values.brightness() != slot->brightness.level()) {
        const auto brightness = Brightness::make(values.brightness());
        if (!brightness) {
            return std::unexpected(brightness.error());
        }
        changes.emplace_back(*brightness);
    }
    if (hasSpeed(*requested) && values.speed() != slot->speed.level()) {
        const auto speed = Speed::make(values.speed());
        if (!speed) {
            return std::unexpected(speed.error());
        }
        changes.emplace_back(*speed);
    }
    if (hasColor(*requested) && values.colorID() != colorCode(slot->color)) {
        const auto color = lightColorWithCode(values.colorID());
        if (!color) {
            return std::unexpected(color.error());
        }
        changes.emplace_back(*color);
    }
    return changes;
}

} // namespace kestrune
