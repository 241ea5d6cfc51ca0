#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the risk review's texts.
struct ActionRiskStrings {
    static TranslationTable table();
};

} // namespace kestrune
