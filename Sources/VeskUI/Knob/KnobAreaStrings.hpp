#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The knob area's texts: the knob panel, its rotation editor, its list of modes and a mode's
// settings, and the knob-function picker's search prompt.
// Named after the area: the core's KnobStrings are the knob functions' own titles and hints.
struct KnobAreaStrings {
    static TranslationTable table();
};

} // namespace kestrune
