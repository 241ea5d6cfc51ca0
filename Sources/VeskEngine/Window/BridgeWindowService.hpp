#pragma once

// The window manager's desktop on Plasma and GNOME under Wayland: only the compositor may place
// other apps' windows, so every command goes to our add-on inside it over the desktop bridge and
// waits for its answer. Without the add-on (not installed, or GNOME not yet restarted) the commands
// fail with the sentence for a missing frontmost app.

#include "VeskEngine/Window/WindowServing.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace kestrune {

class DesktopBridge;

class BridgeWindowService final : public WindowServing {
public:
    struct Options {
        std::int32_t ownPid = 0; // 0: this process
        std::string ownAppId;    // the application's own desktop-entry ID
        std::chrono::milliseconds patience = std::chrono::seconds(2);
    };

    BridgeWindowService(std::shared_ptr<DesktopBridge> bridge, Options options);

    std::expected<std::unique_ptr<WindowHandle>, WindowFailure> focusedWindow() override;
    std::vector<ScreenInfo> screens() override;
    // The compositor runs the add-on the user installed: nothing more to grant.
    bool isTrusted() override { return true; }
    std::expected<void, WindowFailure> hideFrontmostApp() override;
    std::expected<void, WindowFailure> quitFrontmostApp() override;
    // The compositor's own views and panels, where it has them; elsewhere `unsupported`.
    std::expected<void, WindowFailure> show(DesktopView view) override;
    std::expected<void, WindowFailure> stepWorkspace(bool next) override;
    std::expected<void, WindowFailure> stepFrontmostAppWindow(bool next) override;

private:
    std::expected<void, WindowFailure> askCompositor(const std::string& command);
    DesktopBridge& bridge();
    // Hides or quits the active window's app, unless that app is this one.
    std::expected<void, WindowFailure> onFrontmostApp(const std::string& command, WindowFailure failure);

    std::shared_ptr<DesktopBridge> bridge_;
    Options options_;
};

} // namespace kestrune
