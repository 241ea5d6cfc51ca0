/*
 * Turns a load state into the layout the editor builds, and the query into the names it lists.
 */
#include "VeskUI/Actions/ShortcutsListing.hpp"

#include "VeskUI/Actions/ActionCatalog.hpp"

namespace kestrune {

ShortcutsLayout ShortcutsListing::layout(const ShortcutsLoad& load) {
    switch (load.kind()) {
    // Nothing requested yet looks like loading, since the editor starts a load when first shown.
    case ShortcutsLoad::Kind::idle:
    case ShortcutsLoad::Kind::loading:
        return ShortcutsLayout::loading;
    case ShortcutsLoad::Kind::unavailable:
        return ShortcutsLayout::empty;
    case ShortcutsLoad::Kind::loaded:
        break;
    }
    // names is null outside the loaded state, so it is read after the other states have returned.
    const std::size_t count = load.names()->size();
    if (count == 0) {
        return ShortcutsLayout::empty;
    }
    return count >= filterThreshold ? ShortcutsLayout::filteredList : ShortcutsLayout::shortList;
}

std::vector<std::string> ShortcutsListing::shown(const ShortcutsLoad& load, std::string_view query) {
    if (load.names() == nullptr) {
        return {};
    }
    return ActionCatalog::filter(*load.names(), query, [](const std::string& name) { return name; });
}

} // namespace kestrune
