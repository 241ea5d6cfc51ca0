#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The themes section of the lights panel.
struct LightThemeStrings {
    static TranslationTable table();
};

} // namespace kestrune
