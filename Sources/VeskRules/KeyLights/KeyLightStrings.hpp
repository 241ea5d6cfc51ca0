#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts of key colours, colour schemes, time bands and light styles: swatch names, the name of a
// copied scheme, the default style name and the built-in theme names.
struct KeyLightStrings {
    static TranslationTable table();
};

} // namespace kestrune
