/*
 * Looks for a ready colour by exact equality, so a colour one step away in a single channel is
 * written as its code.
 */
#include "VeskUI/KeyColors/KeyColorNames.hpp"

#include "VeskRules/L10n.hpp"

#include <algorithm>

namespace kestrune {

std::string KeyColorNames::name(KeyColor color) {
    const auto presets = keyColorPresets();
    const auto preset = std::ranges::find(presets, color, &KeyColorPreset::color);
    return preset != presets.end() ? L10n::tr(preset->sourceName) : color.hex();
}

} // namespace kestrune
