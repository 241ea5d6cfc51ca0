#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the risk review's texts: the risk summaries, the words of the
// address and path safety checks, then the risky key combinations' descriptions.
struct ActionRiskStrings {
    static TranslationTable table();
};

} // namespace kestrune
