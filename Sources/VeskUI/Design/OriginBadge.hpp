#pragma once

// The small badge beside a key's or the knob's function that says where the function comes from.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Editing/FunctionOrigin.hpp"

#include <string>

namespace kestrune {

struct OriginBadge {
    std::string text; // in the language in force
    std::string symbolName;
    bool isAccented = false;

    bool operator==(const OriginBadge&) const = default;
};

// An app or pinned profile is accented; all apps is not.
OriginBadge originBadge(const FunctionOriginChip& chip);

// The one-step undo of moving a function between an app's profile and all apps: the configuration
// just before and just after the move.
struct FunctionOriginUndo {
    Configuration before;
    Configuration after;

    bool operator==(const FunctionOriginUndo&) const = default;
};

} // namespace kestrune
