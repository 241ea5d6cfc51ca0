#pragma once

// The window manager's desktop on X11: the active window through EWMH, moved and resized in
// outer-frame coordinates and read back, maximised, minimised (ICCCM's iconic state) and closed
// (EWMH's polite close) by the window manager, screens from RandR within the work area, hiding by
// iconifying and quitting by the polite close of every window of the app, the desktop shown and
// the desktops switched through EWMH.

#include "VeskEngine/Window/WindowServing.hpp"

#include <memory>
#include <optional>
#include <string>

namespace kestrune {

class X11Display;

class X11WindowService final : public WindowServing {
public:
    // `displayName` as in $DISPLAY, empty for $DISPLAY itself; `ownPid` is this process.
    explicit X11WindowService(std::string displayName = {}, std::int32_t ownPid = 0);
    ~X11WindowService() override;

    std::expected<std::unique_ptr<WindowHandle>, WindowFailure> focusedWindow() override;
    std::vector<ScreenInfo> screens() override;
    // Any X client may move other clients' windows: nothing to grant.
    bool isTrusted() override { return true; }
    std::expected<void, WindowFailure> hideFrontmostApp() override;
    std::expected<void, WindowFailure> quitFrontmostApp() override;
    // The desktop through EWMH's _NET_SHOWING_DESKTOP, where the window manager supports it; EWMH
    // has no request for the other views.
    std::expected<void, WindowFailure> show(DesktopView view) override;
    std::expected<void, WindowFailure> stepWorkspace(bool next) override;
    std::expected<void, WindowFailure> stepFrontmostAppWindow(bool next) override;

private:
    X11Display* display();
    // Every window of the active window's app, or the failure given (if any) when that app is this
    // one.
    std::expected<std::vector<std::uint32_t>, WindowFailure>
    frontmostAppWindows(std::optional<WindowFailure> ownFailure);
    std::expected<void, WindowFailure> eachWindowOfFrontmostApp(WindowFailure ownFailure,
                                                                void (X11Display::*act)(std::uint32_t));

    std::string displayName_;
    std::int32_t ownPid_;
    std::shared_ptr<X11Display> display_;
};

} // namespace kestrune
