#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The overview's list of changed keys: its heading, the undo of one key and of every key.
struct ChangedKeysStrings {
    static TranslationTable table();
};

} // namespace kestrune
