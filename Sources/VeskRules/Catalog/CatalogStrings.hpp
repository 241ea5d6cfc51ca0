#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the action catalog's texts: categories, built-in actions, knob functions,
// actions and looks.
struct CatalogStrings {
    static TranslationTable table();
};

} // namespace kestrune
