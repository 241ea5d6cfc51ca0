/*
 * Picks the window service that fits the session's kind of desktop and hands it back behind the
 * common interface. The result is never null: where there is no desktop to serve, or the bridge it
 * needs is absent, the caller gets a service that refuses each command, so no caller has to test
 * for a missing one.
 */
#include "VeskEngine/Window/SessionWindowService.hpp"

#include "VeskEngine/Window/BridgeWindowService.hpp"
#include "VeskEngine/Window/WlrootsWindowService.hpp"
#include "VeskEngine/Window/X11WindowService.hpp"

namespace kestrune {

namespace {

class NoWindowService final : public WindowServing {
public:
    std::expected<std::unique_ptr<WindowHandle>, WindowFailure> focusedWindow() override {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    std::vector<ScreenInfo> screens() override { return {}; }
    // Answers true so that a placing command gets past the permission check and fails in
    // `focusedWindow` with `noFrontApp`, not with `accessibilityDenied`.
    bool isTrusted() override { return true; }
    std::expected<void, WindowFailure> hideFrontmostApp() override {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    std::expected<void, WindowFailure> quitFrontmostApp() override {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    // Views do not depend on a frontmost app, so this answers `unsupported` where the other
    // commands answer `noFrontApp`.
    std::expected<void, WindowFailure> show(DesktopView) override {
        return std::unexpected(WindowFailure::unsupported);
    }
    std::expected<void, WindowFailure> stepWorkspace(bool) override {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    std::expected<void, WindowFailure> stepFrontmostAppWindow(bool) override {
        return std::unexpected(WindowFailure::noFrontApp);
    }
};

} // namespace

std::shared_ptr<WindowServing> sessionWindowService(const DesktopSession& session,
                                                    const std::string& ownAppId,
                                                    std::shared_ptr<DesktopBridge> bridge) {
    switch (session.kind) {
    case DesktopKind::x11:
        return std::make_shared<X11WindowService>(session.x11Display);
    case DesktopKind::wlroots:
        return std::make_shared<WlrootsWindowService>(
            WlrootsWindowService::Options{.waylandDisplay = session.waylandDisplay,
                                          .swaySocket = session.swaySocket,
                                          .ownAppId = ownAppId});
    case DesktopKind::plasma:
    case DesktopKind::gnome:
        // Without a bridge, Plasma and GNOME end at the refusing service below. `ownPid` is left
        // at 0, which the service's constructor replaces with the pid of this process.
        if (bridge) {
            return std::make_shared<BridgeWindowService>(std::move(bridge),
                                                         BridgeWindowService::Options{.ownAppId = ownAppId});
        }
        break;
    case DesktopKind::none:
        break;
    }
    return std::make_shared<NoWindowService>();
}

} // namespace kestrune
