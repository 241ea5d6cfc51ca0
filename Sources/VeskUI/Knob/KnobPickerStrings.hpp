#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The knob-function picker's search prompt and the texts the knob editors share with it: the tab
// style and text unit rows of a mode's settings, and the mode list's limit.
struct KnobPickerStrings {
    static TranslationTable table();
};

} // namespace kestrune
