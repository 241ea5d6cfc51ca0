#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The action picker's texts: its search, the recent row, the tile grid's fold and badge, the
// catalog's help texts and the address-with-selection entry.
struct ActionPickerStrings {
    static TranslationTable table();
};

// The texts that name and explain the actions that work while a key is held.
struct HoldStrings {
    static TranslationTable table();
};

} // namespace kestrune
