#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The explanations and labels of the key-colour modes, time bands and follower.
struct LightsTextStrings {
    static TranslationTable table();
};

} // namespace kestrune
