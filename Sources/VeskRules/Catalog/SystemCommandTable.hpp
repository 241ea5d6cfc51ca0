#pragma once

#include "VeskRules/Catalog/CommandInfo.hpp"

#include <vector>

namespace kestrune {

// The catalog rows of the eighteen system commands, in the picker's order (not the declaration
// order of `SystemCommand`).
struct SystemCommandTable {
    static const std::vector<CommandInfo>& rows();
};

} // namespace kestrune
