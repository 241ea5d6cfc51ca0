#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts of the secondary areas and the shared controls.
struct SecondaryStrings {
    static TranslationTable table();
};

} // namespace kestrune
