#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The keyboard area's texts: the keyboard drawing, the key and knob panels, the keyboard tab and
// its two views, the custom style's painting, the lights view's keys, the overview with its list of
// changed keys and the Win and Alt keys' help.
struct KeyboardStrings {
    static TranslationTable table();
};

} // namespace kestrune
