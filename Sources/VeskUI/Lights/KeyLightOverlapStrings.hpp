#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The texts of the key-light layers and their order: the explanation of who decides the colours,
// the rule order strip, and the key panel's words on where a key's function comes from.
struct KeyLightOverlapStrings {
    static TranslationTable table();
};

} // namespace kestrune
