#pragma once

// The sentences the review of an imported configuration builds from its texts.

#include "VeskRules/Presets/ConfigurationReview.hpp"

#include <cstddef>
#include <string>

namespace kestrune {

struct ImportReviewText {
    // Where a line lives: "Trabalho · Del", "Trabalho · Knob" whatever the knob mode, or the
    // routine's step, in the language in force.
    static std::string placeLabel(const ConfigurationReviewPlace& place);
    // How many lines the review lists; one sentence for every count.
    static std::string countLine(std::size_t lines);
};

} // namespace kestrune
