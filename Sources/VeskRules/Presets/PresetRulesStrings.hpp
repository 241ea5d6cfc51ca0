#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the preset rules' texts: the field names and sentences of the
// preset checks, the messages of preset files and of the preset library, and the titles of the
// preset content kinds and categories.
struct PresetRulesStrings {
    static TranslationTable table();
};

} // namespace kestrune
