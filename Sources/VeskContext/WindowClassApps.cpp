/*
 * Maps a window's class names to an app, keeping the index of desktop entries between calls. It is
 * built at the first lookup and rebuilt when it reports itself stale.
 */
#include "VeskContext/WindowClassApps.hpp"

namespace kestrune {

WindowClassApps::WindowClassApps(std::vector<std::filesystem::path> entryFolders)
    : entryFolders_(std::move(entryFolders)) {}

ActivatedApp WindowClassApps::app(std::int32_t pid, std::string_view instance, std::string_view className) {
    ActivatedApp activated{pid, std::nullopt, std::nullopt};
    if (!index_ || index_->isStale()) {
        index_ = DesktopEntryIndex::scan(entryFolders_);
    }
    if (const DesktopEntry* entry = index_->forWindowClass(instance, className)) {
        activated.bundleID = entry->id;
        activated.name = entry->localizedName(messagesLocale());
        return activated;
    }
    // The class goes before the instance: "xterm" and "XTerm" give "XTerm". With both empty only
    // the pid is filled in.
    const std::string_view fallback = className.empty() ? instance : className;
    if (!fallback.empty()) {
        activated.bundleID = std::string(fallback);
        activated.name = std::string(fallback);
    }
    return activated;
}

} // namespace kestrune
