#pragma once

// The desktop as the window manager sees it: the focused window, the screens, hiding or quitting the
// frontmost app, its workspaces and its views. The live implementations speak to the X server, to
// sway and to our add-ons in the compositors; tests use doubles.

#include "Platform/Values/Rect.hpp"
#include "VeskEngine/DesktopView.hpp"
#include "VeskEngine/Window/DisplayLayout.hpp"
#include "VeskEngine/WindowFailure.hpp"
#include "VeskRules/Hashing.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <vector>

namespace kestrune {

// One window across calls: the process that owns it and the desktop's own handle for it.
struct WindowKey {
    std::int32_t processID = 0;
    std::int64_t identity = 0;

    bool operator==(const WindowKey&) const = default;
};

class WindowHandle {
public:
    virtual ~WindowHandle() = default;

    virtual WindowKey key() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual bool isResizable() const = 0;
    // The window's outer frame, decorations included, in window space.
    virtual std::expected<Rect, WindowFailure> frame() const = 0;
    // Leaves the window manager's maximised state first.
    virtual std::expected<void, WindowFailure> setFrame(const Rect& target) = 0;
    // The window manager's own commands for this window. `unsupported` from `maximize` where the
    // window manager has no maximised state: the window then takes the whole visible frame.
    virtual std::expected<void, WindowFailure> maximize() = 0;
    virtual std::expected<void, WindowFailure> minimize() = 0;
    // Enters the window manager's full-screen state, or leaves it; `unsupported` where the window
    // manager keeps none for the window.
    virtual std::expected<void, WindowFailure> toggleFullScreen() = 0;
    // The polite close: the app may ask the user first.
    virtual std::expected<void, WindowFailure> close() = 0;
};

class WindowServing {
public:
    virtual ~WindowServing() = default;

    virtual std::expected<std::unique_ptr<WindowHandle>, WindowFailure> focusedWindow() = 0;
    virtual std::vector<ScreenInfo> screens() = 0;
    // Whether the application may move other apps' windows at all.
    virtual bool isTrusted() = 0;
    virtual std::expected<void, WindowFailure> hideFrontmostApp() = 0;
    virtual std::expected<void, WindowFailure> quitFrontmostApp() = 0;
    // Shows the view, or puts it away when it is shown; `unsupported` where the desktop has none.
    virtual std::expected<void, WindowFailure> show(DesktopView view) = 0;
    // The workspace before or after the current one, as the desktop orders them.
    virtual std::expected<void, WindowFailure> stepWorkspace(bool next) = 0;
    // Activates the frontmost app's window before or after the active one, round.
    virtual std::expected<void, WindowFailure> stepFrontmostAppWindow(bool next) = 0;
};

} // namespace kestrune

template <> struct std::hash<kestrune::WindowKey> {
    std::size_t operator()(const kestrune::WindowKey& key) const noexcept {
        std::size_t seed = std::hash<std::int32_t>{}(key.processID);
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(key.identity));
        return seed;
    }
};
