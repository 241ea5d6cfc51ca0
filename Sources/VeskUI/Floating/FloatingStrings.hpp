#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The floating displays' texts: the key guide.
struct FloatingStrings {
    static TranslationTable table();
};

} // namespace kestrune
