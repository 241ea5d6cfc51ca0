#pragma once

// What a key-light plan paints, LED by LED: the plan's key colours first, then its board colours,
// so that a board colour wins where both name the same key. The knob press has no LED.

#include "VeskLighting/Block/LEDColor.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"
#include "VeskLighting/Keys/KeyLED.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"

#include <map>
#include <optional>
#include <vector>

namespace kestrune {

struct KeyLightColors {
    // The plan's key assignments that the keyboard can light, in the plan's order.
    static std::vector<KeyLightAssignment> assignments(const KeyLightPlan& plan);
    static std::map<KeyLED, LEDColor> ledColors(const KeyLightPlan& plan);
    static OtherKeysPolicy others(const KeyLightPlan& plan);
    // The plan's brightness when it is a level the keyboard takes; none otherwise.
    static std::optional<Brightness> brightness(const KeyLightPlan& plan);
};

} // namespace kestrune
