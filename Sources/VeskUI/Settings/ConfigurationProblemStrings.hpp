#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts of the configuration problem's banner and settings card, with the menu bar's short
// notice of the same problem and the store's sentences about restoring and starting over.
struct ConfigurationProblemStrings {
    static TranslationTable table();
};

} // namespace kestrune
