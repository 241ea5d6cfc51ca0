#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The actions area's texts: the action picker, its catalog's help texts and the actions that work
// while a key is held.
struct ActionsStrings {
    static TranslationTable table();
};

} // namespace kestrune
