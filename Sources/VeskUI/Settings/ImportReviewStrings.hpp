#pragma once

// The texts of the review of an imported configuration, and the sentences it builds from them.

#include "VeskRules/Presets/ConfigurationReview.hpp"
#include "VeskRules/Translation.hpp"

#include <cstddef>
#include <string>

namespace kestrune {

struct ImportReviewStrings {
    static TranslationTable table();

    // Where a line lives: "Trabalho · Del", "Trabalho · Knob" whatever the knob mode, or the
    // routine's step, in the language in force.
    static std::string placeLabel(const ConfigurationReviewPlace& place);
    // How many lines the review lists; one sentence for every count.
    static std::string countLine(std::size_t lines);
};

} // namespace kestrune
