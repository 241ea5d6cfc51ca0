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
    // What an empty list says of where Shortcuts come from, and its way there: on Linux they are
    // files of Kestrune's own folder, which nothing else tells.
    static constexpr std::string_view whence =
        "Um Atalho é um arquivo executável da pasta Shortcuts do Kestrune: ponha os seus lá e atualize a "
        "lista.";
    static constexpr std::string_view openFolderTitle = "Abrir a pasta Shortcuts";

    static ShortcutsLayout layout(const ShortcutsLoad& load);
    // The names the filter keeps, in order.
    static std::vector<std::string> shown(const ShortcutsLoad& load, std::string_view query);
};

} // namespace kestrune
