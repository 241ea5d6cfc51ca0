#pragma once

// The window manager's desktop on a wlroots compositor. The foreign-toplevel protocol tells which
// toplevel is activated and closes or minimises toplevels, but says nothing of where windows are:
// geometry and screens come from sway's IPC, and without it (another wlroots compositor) the
// commands that place windows fail with their sentence. Placing floats the window first, as a
// tiled window keeps the place its layout gives it.

#include "VeskEngine/Window/WindowServing.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

class WaylandToplevels;
class SwayIpc;

class WlrootsWindowService final : public WindowServing {
public:
    struct Options {
        std::string waylandDisplay; // as in $WAYLAND_DISPLAY; empty for $WAYLAND_DISPLAY itself
        std::string swaySocket;     // sway's IPC socket; empty when the compositor is not sway
        std::int32_t ownPid = 0;    // 0: this process
        std::string ownAppId;       // the app_id of the application's own windows
        // How long a placement may take to show in sway's tree: sway waits for the client to draw
        // at its new size. A placement not shown by then fails.
        std::chrono::milliseconds placementPatience = std::chrono::milliseconds(3000);
    };

    explicit WlrootsWindowService(Options options);
    ~WlrootsWindowService() override;

    std::expected<std::unique_ptr<WindowHandle>, WindowFailure> focusedWindow() override;
    std::vector<ScreenInfo> screens() override;
    // Any client may ask the compositor: nothing to grant.
    bool isTrusted() override { return true; }
    // Into sway's scratchpad, else minimised.
    std::expected<void, WindowFailure> hideFrontmostApp() override;
    // The polite close of every toplevel of the activated toplevel's app.
    std::expected<void, WindowFailure> quitFrontmostApp() override;
    // Neither sway's IPC nor the toplevel protocol shows the desktop, an app's windows or a panel.
    std::expected<void, WindowFailure> show(DesktopView view) override;
    // sway's own order of the workspaces, round; without its IPC, `unsupported`.
    std::expected<void, WindowFailure> stepWorkspace(bool next) override;
    // The app's windows in the tree's order.
    std::expected<void, WindowFailure> stepFrontmostAppWindow(bool next) override;

private:
    WaylandToplevels* toplevels();
    // The activated toplevel's app_id, or the failure given when that app is this one.
    std::expected<std::string, WindowFailure> frontmostAppId(WindowFailure ownFailure);

    Options options_;
    std::shared_ptr<SwayIpc> ipc_;
    std::unique_ptr<WaylandToplevels> toplevels_;
};

} // namespace kestrune
