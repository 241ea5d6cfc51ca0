#pragma once

// Between the keyboard's 128-byte lighting block and the lights panel's values: what the panel shows
// for a block, and the smallest list of changes that turns a block into what the panel asks for.

#include "VeskLighting/Block/LightingChange.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"
#include "VeskLighting/State/KeyboardLightsState.hpp"

#include <expected>
#include <vector>

namespace kestrune {

class LEDSettingsBlock;

struct LightsConversion {
    // A connected snapshot: the effect in force (21 in per-key mode) with its values, and every
    // editable effect's own values; stored values beyond a range show as its upper end.
    static std::expected<KeyboardLightsState, LightingError> snapshot(const LEDSettingsBlock& block);

    // At most four changes, always in the order effect, brightness, speed, colour, each only where
    // the request differs from the requested effect's own stored values. Off takes no values, fixed
    // no speed, and effects without a colour no colour.
    static std::expected<std::vector<LightingChange>, LightingError> changes(const LEDSettingsBlock& block,
                                                                             const LightsSettings& settings);
};

} // namespace kestrune
