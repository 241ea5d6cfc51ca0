#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The app status's words and the names of the two system permissions.
struct ServicesStrings {
    static TranslationTable table();
};

} // namespace kestrune
