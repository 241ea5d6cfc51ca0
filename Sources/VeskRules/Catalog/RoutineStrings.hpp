#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the routine model's texts.
struct RoutineStrings {
    static TranslationTable table();
};

} // namespace kestrune
