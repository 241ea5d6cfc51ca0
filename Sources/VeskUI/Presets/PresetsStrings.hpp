#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts of the presets area, and a few that other areas show about presets (the profile bar's
// "Presets").
struct PresetsStrings {
    static TranslationTable table();
};

} // namespace kestrune
