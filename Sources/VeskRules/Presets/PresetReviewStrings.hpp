#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the preset review's texts, which the text checks and the file reader's
// messages share.
struct PresetReviewStrings {
    static TranslationTable table();
};

} // namespace kestrune
