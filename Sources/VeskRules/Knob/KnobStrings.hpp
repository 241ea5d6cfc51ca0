#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the knob's own texts: nine function titles, five group titles and
// the twelve hints. The action catalog's table merges it; it is not registered by itself.
struct KnobStrings {
    static TranslationTable table();
};

} // namespace kestrune
