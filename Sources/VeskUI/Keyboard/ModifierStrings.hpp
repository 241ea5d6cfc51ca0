#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The Win and Alt keys' help on what they act as on this desktop.
struct ModifierStrings {
    static TranslationTable table();
};

} // namespace kestrune
