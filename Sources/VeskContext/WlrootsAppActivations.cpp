/*
 * Follows the activated window over one Wayland connection, opened at first use and shared by the
 * single query and the observer. Both turn the toplevel they get into an app through the same
 * lookup. Without a connection the query gives none and observing does nothing.
 */
#include "VeskContext/WlrootsAppActivations.hpp"

#include "Platform/Logging/Log.hpp"
#include "Platform/Wayland/WaylandToplevels.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

WlrootsAppActivations::WlrootsAppActivations(Executor& mainLoop,
                                             std::vector<std::filesystem::path> entryFolders,
                                             std::string display)
    : mainLoop_(mainLoop)
    , apps_(std::move(entryFolders))
    , display_(std::move(display)) {}

// Defined here because the header only declares WaylandToplevels, and destroying the unique_ptr
// needs the full type.
WlrootsAppActivations::~WlrootsAppActivations() = default;

WaylandToplevels* WlrootsAppActivations::toplevels() {
    // A lost connection is dropped so that the code below can open a new one. That is tried once:
    // if it fails, failed_ blocks further attempts.
    if (toplevels_ && !toplevels_->isConnected()) {
        toplevels_.reset();
    }
    if (!toplevels_ && !failed_) {
        auto opened = WaylandToplevels::open(display_);
        if (opened) {
            toplevels_ = std::move(*opened);
        } else {
            // Said once: a compositor without the protocol will not grow it.
            failed_ = true;
            logger(LogCategory::desktop).warn("no frontmost app can be followed: {}", opened.error());
        }
    }
    return toplevels_.get();
}

std::optional<ActivatedApp> WlrootsAppActivations::frontmost() {
    WaylandToplevels* list = toplevels();
    if (!list) {
        return std::nullopt;
    }
    const std::optional<WaylandToplevel> activated = list->activated();
    return activated ? std::optional(app(*activated)) : std::nullopt;
}

void WlrootsAppActivations::observe(Observer observer) {
    if (WaylandToplevels* list = toplevels()) {
        // The callback holds `this`, so the object has to outlive the reports.
        list->observe(mainLoop_, [this, observer = std::move(observer)](const WaylandToplevel& toplevel) {
            observer(app(toplevel));
        });
    }
}

void WlrootsAppActivations::stopObserving() {
    // Uses the member, not toplevels(), so that stopping never opens a connection.
    if (toplevels_) {
        toplevels_->stopObserving();
    }
}

ActivatedApp WlrootsAppActivations::app(const WaylandToplevel& toplevel) {
    // The pid is 0 as no process is known, and the app_id fills both halves of the class.
    return apps_.app(0, toplevel.appId, toplevel.appId);
}

} // namespace kestrune
