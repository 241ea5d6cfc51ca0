/*
 * Follows the active X11 window in two ways: a single query over a display opened at first use,
 * and a watcher that is started by display name and reports each change. The two are independent,
 * so one can fail while the other works. Both pass the window's owner through the same conversion
 * to an app.
 */
#include "VeskContext/X11AppActivations.hpp"

#include "Platform/Logging/Log.hpp"
#include "Platform/X11/X11ActiveWindowWatcher.hpp"
#include "Platform/X11/X11Display.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

X11AppActivations::X11AppActivations(Executor& mainLoop, std::vector<std::filesystem::path> entryFolders,
                                     std::string displayName)
    : mainLoop_(mainLoop)
    , apps_(std::move(entryFolders))
    , displayName_(std::move(displayName)) {}

// Defined here because the header only declares the display and watcher types, which the
// unique_ptr members need in full to destroy them.
X11AppActivations::~X11AppActivations() = default;

X11Display* X11AppActivations::display() {
    if (!display_ && !displayFailed_) {
        auto opened = X11Display::open(displayName_);
        if (opened) {
            display_ = std::move(*opened);
        } else {
            // Remembered so that later queries return null at once, without another attempt or a
            // second warning.
            displayFailed_ = true;
            logger(LogCategory::desktop).warn("no frontmost app can be followed: {}", opened.error());
        }
    }
    return display_.get();
}

std::optional<ActivatedApp> X11AppActivations::frontmost() {
    X11Display* connection = display();
    return connection ? app(activeWindowOwner(*connection)) : std::nullopt;
}

void X11AppActivations::observe(Observer observer) {
    // The old watcher goes before the new one starts, so two never report side by side. If the
    // start fails, nothing is observed any more.
    watcher_.reset();
    auto started = X11ActiveWindowWatcher::start(
        mainLoop_,
        [this, observer = std::move(observer)](const X11WindowOwner& owner) { observer(app(owner)); },
        displayName_);
    if (started) {
        watcher_ = std::move(*started);
    } else {
        logger(LogCategory::desktop).warn("app activations cannot be followed: {}", started.error());
    }
}

void X11AppActivations::stopObserving() {
    watcher_.reset();
}

std::optional<ActivatedApp> X11AppActivations::app(const std::optional<X11WindowOwner>& owner) {
    if (!owner) {
        return std::nullopt;
    }
    // An app is its windows' class, not its process: a window without one belongs to no app.
    const std::int32_t pid = owner->processID.value_or(0);
    // One filled half is enough to go on to the lookup; only a class that is missing or empty in
    // both halves stops here.
    if (!owner->windowClass ||
        (owner->windowClass->instance.empty() && owner->windowClass->className.empty())) {
        // This is still a value, unlike the none for a missing owner: a window of process 4242
        // without a class gives pid 4242 with no ID and no name.
        return ActivatedApp{pid, std::nullopt, std::nullopt, true};
    }
    return apps_.app(pid, owner->windowClass->instance, owner->windowClass->className);
}

} // namespace kestrune
