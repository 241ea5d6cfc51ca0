#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The texts of the presets area, and a few that other areas show about presets (the profile bar's
// "Presets").
struct PresetsStrings {
    // What a launch that handed over a preset file needing a look is told.
    static constexpr std::string_view awaitingReview =
        "O preset “%@” espera sua revisão na janela do Kestrune e só fica guardado quando você o confirmar.";

    static TranslationTable table();
};

} // namespace kestrune
