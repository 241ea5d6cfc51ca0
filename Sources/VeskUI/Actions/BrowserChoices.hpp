#pragma once

// The web browsers a routine's address step can be sent to: the known browsers that are installed,
// under their installed names, and the step's present choice.

#include "VeskRules/AppReference.hpp"

#include <optional>
#include <span>
#include <vector>

namespace kestrune {

struct BrowserChoices {
    // By the identifiers routines store; a Linux build of one counts as that browser.
    static std::span<const AppReference> known();

    static std::vector<AppReference> options(const std::vector<AppReference>& installed,
                                             const std::optional<AppReference>& current);
};

} // namespace kestrune
