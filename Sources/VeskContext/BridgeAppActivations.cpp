/*
 * Translates the windows the desktop bridge reports into apps, both for a single question and for
 * an observer. Each of these uses first tries to start the bridge through bridge(), and app() then
 * matches the window to a desktop entry.
 */
#include "VeskContext/BridgeAppActivations.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"

namespace kestrune {

BridgeAppActivations::BridgeAppActivations(Executor& mainLoop,
                                           std::vector<std::filesystem::path> entryFolders,
                                           std::shared_ptr<DesktopBridge> bridge)
    : mainLoop_(mainLoop)
    , apps_(std::move(entryFolders))
    , bridge_(std::move(bridge)) {}

BridgeAppActivations::~BridgeAppActivations() {
    // The observer given to the bridge holds a plain pointer to this object, and the shared bridge
    // may live longer.
    stopObserving();
}

DesktopBridge& BridgeAppActivations::bridge() {
    // Serving again after a failure: another instance may have let the name go. The bridge says
    // why it could not in its log.
    (void)bridge_->start();
    return *bridge_;
}

std::optional<ActivatedApp> BridgeAppActivations::frontmost() {
    const std::optional<BridgeWindow> window = bridge().activeWindow();
    return window ? std::optional(app(*window)) : std::nullopt;
}

void BridgeAppActivations::observe(Observer observer) {
    bridge().observe(mainLoop_,
                     [this, observer = std::move(observer)](const std::optional<BridgeWindow>& window) {
                         observer(window ? std::optional(app(*window)) : std::nullopt);
                     });
}

void BridgeAppActivations::stopObserving() {
    // Uses bridge_ directly, since bridge() would start serving just to stop observing.
    bridge_->stopObserving();
}

ActivatedApp BridgeAppActivations::app(const BridgeWindow& window) {
    if (!window.appId.empty()) {
        // The entry ID stands in for both window names, so a differing resource name or class has
        // no say.
        return apps_.app(window.pid, window.appId, window.appId);
    }
    return apps_.app(window.pid, window.resourceName, window.resourceClass);
}

} // namespace kestrune
