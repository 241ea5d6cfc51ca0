#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts of the design system's own pieces that the main window's table does not hold (the
// status words, the shortcut field and the shared controls' fixed texts are the main window's).
struct DesignStrings {
    static TranslationTable table();
};

} // namespace kestrune
