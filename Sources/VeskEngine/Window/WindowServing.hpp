#pragma once

// The desktop as the window manager sees it: the focused window, the screens, and hiding or
// quitting the frontmost app. The live implementation speaks to the X server; tests use doubles.

#include "Platform/Values/Rect.hpp"
#include "VeskEngine/Window/DisplayLayout.hpp"
#include "VeskEngine/Window/WindowFailure.hpp"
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
    virtual std::expected<void, WindowFailure> setFrame(const Rect& target) = 0;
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
    // Shows the desktop with every window put aside, or the windows again when it is shown;
    // `unsupported` where the desktop offers no way.
    virtual std::expected<void, WindowFailure> toggleDesktop() = 0;
    // Spreads out the windows of the frontmost app; `unsupported` where the desktop offers no way.
    virtual std::expected<void, WindowFailure> showFrontmostAppWindows() = 0;
};

} // namespace kestrune

template <> struct std::hash<kestrune::WindowKey> {
    std::size_t operator()(const kestrune::WindowKey& key) const noexcept {
        std::size_t seed = std::hash<std::int32_t>{}(key.processID);
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(key.identity));
        return seed;
    }
};
