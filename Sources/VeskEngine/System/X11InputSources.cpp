/*
 * Lists, reads and switches the keyboard group through one X11KeyboardGroups object, which may be
 * null. A source ID is a group's name, and its position in the names list is the group's index, so
 * the methods fetch the list afresh and translate between the two.
 */
#include "VeskEngine/System/X11InputSources.hpp"

#include "Platform/X11/X11KeyboardGroups.hpp"

#include <algorithm>

namespace kestrune {

X11InputSources::X11InputSources(std::unique_ptr<X11KeyboardGroups> groups)
    : groups_(std::move(groups)) {}

X11InputSources::~X11InputSources() = default;

SystemResult<std::vector<std::string>> X11InputSources::selectableSourceIDs() {
    if (!groups_) {
        return std::unexpected(SystemCommandError::unsupportedOnThisMac());
    }
    return groups_->names();
}

std::optional<std::string> X11InputSources::currentSourceID() {
    if (!groups_) {
        return std::nullopt;
    }
    const std::vector<std::string> names = groups_->names();
    const std::optional<std::size_t> current = groups_->current();
    // The names and the index come from separate calls, so they may disagree: index 2 with two
    // names gives no source.
    if (!current || *current >= names.size()) {
        return std::nullopt;
    }
    return names[*current];
}

SystemResult<void> X11InputSources::select(const std::string& sourceID) {
    if (!groups_) {
        return std::unexpected(SystemCommandError::unsupportedOnThisMac());
    }
    const std::vector<std::string> names = groups_->names();
    const auto found = std::ranges::find(names, sourceID);
    if (found == names.end() || !groups_->lock(std::size_t(found - names.begin()))) {
        return std::unexpected(SystemCommandError::systemRefused("XKB"));
    }
    return {};
}

} // namespace kestrune
