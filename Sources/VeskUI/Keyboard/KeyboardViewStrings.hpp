#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The keyboard tab: its two views, the custom style's painting and the lights view's keys.
struct KeyboardViewStrings {
    static TranslationTable table();
};

} // namespace kestrune
