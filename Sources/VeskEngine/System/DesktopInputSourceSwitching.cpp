/*
 * Lists, reads and selects keyboard layouts by id, on top of an object that addresses them by
 * index. Each operation fetches the list afresh, so an index is used with the list it came from
 * and not with a stored one.
 */
#include "VeskEngine/System/DesktopInputSourceSwitching.hpp"

#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// The detailed reason goes to the log; the caller gets the fixed subject `layouts`.
SystemCommandError refused(const std::string& reason) {
    logger(LogCategory::desktop).warn("keyboard layouts: {}", reason);
    return SystemCommandError::systemRefused("layouts");
}

} // namespace

DesktopInputSourceSwitching::DesktopInputSourceSwitching(std::shared_ptr<DesktopInputSources> sources)
    : sources_(std::move(sources)) {}

SystemResult<std::vector<std::string>> DesktopInputSourceSwitching::selectableSourceIDs() {
    const auto list = sources_->list();
    if (!list) {
        return std::unexpected(refused(list.error()));
    }
    std::vector<std::string> ids;
    for (const DesktopInputSource& source : list->sources) {
        ids.push_back(source.id);
    }
    return ids;
}

std::optional<std::string> DesktopInputSourceSwitching::currentSourceID() {
    const auto list = sources_->list();
    // A failed list, no current entry and an index past the end all give no id, without a log
    // line. The bound check keeps the subscript below valid.
    if (!list || !list->current || *list->current >= list->sources.size()) {
        return std::nullopt;
    }
    return list->sources[*list->current].id;
}

SystemResult<void> DesktopInputSourceSwitching::select(const std::string& sourceID) {
    const auto list = sources_->list();
    if (!list) {
        return std::unexpected(refused(list.error()));
    }
    const auto found = std::ranges::find(list->sources, sourceID, &DesktopInputSource::id);
    if (found == list->sources.end()) {
        return std::unexpected(refused("no layout " + sourceID));
    }
    // The distance from the start is the index: a match on the third source selects 2. With equal
    // ids the first one wins.
    if (auto selected = sources_->select(std::size_t(found - list->sources.begin())); !selected) {
        return std::unexpected(refused(selected.error()));
    }
    return {};
}

} // namespace kestrune
