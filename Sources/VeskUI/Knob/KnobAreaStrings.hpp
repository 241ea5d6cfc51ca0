#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The knob area's texts: the knob-function picker's search prompt and the texts the knob editors
// share with it, the tab style and text unit rows of a mode's settings, and the mode list's limit.
// Named after the area: the core's KnobStrings are the knob functions' own titles and hints.
struct KnobAreaStrings {
    static TranslationTable table();
};

} // namespace kestrune
