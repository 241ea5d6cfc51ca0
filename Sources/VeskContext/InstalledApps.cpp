/*
 * Answers questions about installed apps from an index of desktop entries: the sorted list for
 * pickers, or the file, name or icon behind a single ID. Nothing is kept between calls. The caller
 * holds the index, except in the overload that takes folders, which scans them anew for that one
 * call. An unknown ID gives none in the single lookups.
 */
#include "VeskContext/InstalledApps.hpp"

#include "Platform/Text/LocalizedOrder.hpp"

#include <algorithm>

namespace kestrune {

std::vector<AppReference> InstalledApps::all(const DesktopEntryIndex& index, std::string_view locale,
                                             const std::vector<std::string>& desktops) {
    std::vector<AppReference> apps;
    for (const DesktopEntry& entry : index.entries()) {
        if (entry.noDisplay || !entry.isShownIn(desktops)) {
            continue;
        }
        std::string name = entry.localizedName(locale);
        // An entry without a name is listed under its ID, so no row comes out blank.
        apps.push_back({entry.id, name.empty() ? std::string(entry.id) : std::move(name)});
    }
    const LocalizedOrder order;
    std::ranges::stable_sort(apps, [&](const AppReference& a, const AppReference& b) {
        // Strictly less: names that compare equal must give false both ways, or the sort has no
        // valid order to work with.
        return order.compare(a.name, b.name) < 0;
    });
    return apps;
}

std::vector<AppReference> InstalledApps::all(const std::vector<std::filesystem::path>& folders) {
    return all(DesktopEntryIndex::scan(folders), messagesLocale(), currentDesktops());
}

std::optional<std::filesystem::path> InstalledApps::url(const DesktopEntryIndex& index,
                                                        std::string_view bundleID) {
    const DesktopEntry* entry = index.find(bundleID);
    // The path is copied out of the entry, so the result does not depend on the index staying
    // alive.
    return entry ? std::optional(entry->path) : std::nullopt;
}

std::optional<std::string> InstalledApps::name(const DesktopEntryIndex& index, std::string_view bundleID,
                                               std::string_view locale) {
    const DesktopEntry* entry = index.find(bundleID);
    if (!entry) {
        return std::nullopt;
    }
    std::string name = entry->localizedName(locale);
    return name.empty() ? entry->id : name;
}

std::optional<std::string> InstalledApps::icon(const DesktopEntryIndex& index, std::string_view bundleID) {
    const DesktopEntry* entry = index.find(bundleID);
    // An empty icon counts as none, so the caller cannot tell it from an unknown ID.
    return entry && !entry->icon.empty() ? std::optional(entry->icon) : std::nullopt;
}

} // namespace kestrune
