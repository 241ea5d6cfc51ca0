#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts the design system's own pieces show: the status words, the shortcut field and the
// fixed texts of the shared controls.
struct DesignStrings {
    static TranslationTable table();
};

} // namespace kestrune
