#pragma once

#include "VeskUI/Actions/MainModel.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// How the Shortcuts editor lays out a load: waiting, nothing found, a short list with the refresh
// button over its corner, or a long one under a filter field.
enum class ShortcutsLayout { loading, empty, shortList, filteredList };

struct ShortcutsListing {
    // Lists this long get a filter field.
    static constexpr std::size_t filterThreshold = 9;

    static ShortcutsLayout layout(const ShortcutsLoad& load);
    // The names the filter keeps, in order.
    static std::vector<std::string> shown(const ShortcutsLoad& load, std::string_view query);
};

} // namespace kestrune
