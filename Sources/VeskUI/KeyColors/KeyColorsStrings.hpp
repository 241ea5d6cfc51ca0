#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The key colours area's texts: per-key colours and their writes to the keyboard.
struct KeyColorsStrings {
    static TranslationTable table();
};

} // namespace kestrune
