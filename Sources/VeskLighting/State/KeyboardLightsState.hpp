#pragma once

// What the lights panel shows: how lighting was last reached, the effect in force with its values,
// and the values the keyboard keeps for every effect, so that switching effects in the panel shows
// each one's own brightness, speed and colour. Qt-free: the lights bridge uses it too.

#include "VeskLighting/State/LightEffectSettings.hpp"
#include "VeskLighting/State/LightsSettings.hpp"
#include "VeskLighting/State/LightsStatus.hpp"

#include <map>

namespace kestrune {

struct KeyboardLightsState {
    LightsStatus status = LightsStatus::unavailable();
    LightsSettings settings;
    // Effect identifier to that effect's own values.
    std::map<int, LightEffectSettings> remembered;

    // Nothing read yet: effect off with the fallback values.
    static const KeyboardLightsState& unavailable();

    KeyboardLightsState withStatus(LightsStatus newStatus) const;
    // The request in force, and remembered as its effect's values; the status stays.
    KeyboardLightsState applying(const LightsSettings& request) const;

    bool operator==(const KeyboardLightsState&) const = default;
};

} // namespace kestrune
