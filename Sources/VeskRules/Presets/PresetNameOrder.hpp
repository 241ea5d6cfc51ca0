#pragma once

#include <string_view>

namespace kestrune {

// The order of preset, app and tool names in lists: the collation of the language in force, letter
// case ignored.
struct PresetNameOrder {
    static bool less(std::string_view a, std::string_view b);
};

} // namespace kestrune
