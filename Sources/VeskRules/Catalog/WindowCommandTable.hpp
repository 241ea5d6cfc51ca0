#pragma once

#include "VeskRules/Catalog/CommandInfo.hpp"

#include <vector>

namespace kestrune {

// The catalog rows of the twenty-three window commands, in the picker's order (not the declaration
// order of `WindowCommand`).
struct WindowCommandTable {
    static const std::vector<CommandInfo>& rows();
};

} // namespace kestrune
