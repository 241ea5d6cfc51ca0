#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The themes section and the names of the built-in themes.
struct LightThemeStrings {
    static TranslationTable table();
};

} // namespace kestrune
