#pragma once

// One request of the lights panel, or what the keyboard holds now. Qt-free: the lights bridge uses it
// too.

#include "VeskLighting/State/LightEffectSettings.hpp"

namespace kestrune {

struct LightsSettings {
    // The keyboard's effect byte: 0 (off) to 18 for the built-in effects, 21 for per-key colours.
    int effectID = 0;
    LightEffectSettings values = LightEffectSettings::fallback();

    LightsSettings settingValues(LightEffectSettings newValues) const { return {effectID, newValues}; }

    bool operator==(const LightsSettings&) const = default;
};

} // namespace kestrune
