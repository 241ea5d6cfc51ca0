#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The smooth-scrolling switch of the settings, which acts only on the knob's scroll functions.
struct ScrollStrings {
    static TranslationTable table();
};

} // namespace kestrune
