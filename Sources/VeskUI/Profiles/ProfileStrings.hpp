#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts of the profile bar, the new-profile choices and the profile editor.
struct ProfileStrings {
    static TranslationTable table();
};

} // namespace kestrune
