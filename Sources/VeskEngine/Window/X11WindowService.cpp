/*
 * Drives an X desktop through one connection that is opened on demand and opened again once it is
 * lost. Each command gets that connection from display(), turns its absence into a failure or an
 * empty list, and then works on the active window, the monitors or the desktops. focusedWindow()
 * hands out a handle that shares the connection and later acts by itself. Hiding, quitting and
 * stepping between an app's windows all start from the list that frontmostAppWindows() gathers.
 */
#include "VeskEngine/Window/X11WindowService.hpp"

#include "Platform/X11/X11Display.hpp"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace kestrune {

namespace {

// The window and the process id are fixed when the handle is made and never looked up again.
// Sharing ownership of the connection keeps the handle usable as an object after the service has
// moved on to a new connection; it then still speaks through the old one.
class X11WindowHandle final : public WindowHandle {
public:
    X11WindowHandle(std::shared_ptr<X11Display> display, X11Window window, std::int32_t pid)
        : display_(std::move(display))
        , window_(window)
        , pid_(pid) {}

    // The process id is 0 when the window named none, so such windows differ by window id alone.
    WindowKey key() const override { return {pid_, static_cast<std::int64_t>(window_)}; }
    bool isFullScreen() const override { return display_->isFullScreen(window_); }
    bool isResizable() const override { return display_->isResizable(window_); }

    std::expected<Rect, WindowFailure> frame() const override {
        const std::optional<Rect> frame = display_->frame(window_);
        return frame ? std::expected<Rect, WindowFailure>(*frame)
                     : std::unexpected(WindowFailure::cannotMove);
    }

    // The current frame is read first because only a change of size needs a resizable window: a
    // plain move of a fixed-size window must still go through.
    std::expected<void, WindowFailure> setFrame(const Rect& target) override {
        const auto current = frame();
        if (!current) {
            return std::unexpected(current.error());
        }
        // Differences of up to half a unit count as no resize: from a width of 800, a target of
        // 800.4 is a move, while 801 is a resize and is refused for a window of fixed size.
        const bool resizes =
            std::abs(current->width - target.width) > 0.5 || std::abs(current->height - target.height) > 0.5;
        if (resizes && !isResizable()) {
            return std::unexpected(WindowFailure::notResizable);
        }
        if (!display_->moveResize(window_, target)) {
            return std::unexpected(WindowFailure::cannotMove);
        }
        return {};
    }

    std::expected<void, WindowFailure> maximize() override {
        if (!display_->maximize(window_)) {
            return std::unexpected(WindowFailure::cannotMove);
        }
        return {};
    }

    // iconify() and close() report nothing back, so success here and in close() means only that
    // the request was made.
    std::expected<void, WindowFailure> minimize() override {
        display_->iconify(window_);
        return {};
    }

    std::expected<void, WindowFailure> close() override {
        display_->close(window_);
        return {};
    }

    std::expected<void, WindowFailure> toggleFullScreen() override {
        if (!display_->toggleFullScreen(window_)) {
            return std::unexpected(WindowFailure::unsupported);
        }
        return {};
    }

private:
    std::shared_ptr<X11Display> display_;
    X11Window window_;
    std::int32_t pid_;
};

} // namespace

// A process id of 0 stands for this process, which is what frontmostAppWindows() compares with to
// recognise the application's own windows.
X11WindowService::X11WindowService(std::string displayName, std::int32_t ownPid)
    : displayName_(std::move(displayName))
    , ownPid_(ownPid == 0 ? static_cast<std::int32_t>(getpid()) : ownPid) {}

X11WindowService::~X11WindowService() = default;

// A failed open leaves display_ null, so the next call tries again. The pointer returned is owned
// by display_ and may dangle once a later call replaces a lost connection: fetch it anew in each
// command and do not store it.
X11Display* X11WindowService::display() {
    if (!display_ || !display_->isConnected()) {
        auto opened = X11Display::open(displayName_);
        display_ = opened ? std::shared_ptr<X11Display>(std::move(*opened)) : nullptr;
    }
    return display_.get();
}

std::expected<std::unique_ptr<WindowHandle>, WindowFailure> X11WindowService::focusedWindow() {
    X11Display* connection = display();
    if (!connection) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    const std::optional<X11Window> window = connection->activeWindow();
    if (!window) {
        return std::unexpected(WindowFailure::noFocusedWindow);
    }
    const std::int32_t pid = connection->windowProcess(*window).value_or(0);
    // The handle is given display_ rather than the raw pointer, as it needs its own share of the
    // connection.
    return std::make_unique<X11WindowHandle>(display_, *window, pid);
}

std::vector<ScreenInfo> X11WindowService::screens() {
    X11Display* connection = display();
    if (!connection) {
        return {};
    }
    const std::vector<X11Monitor> monitors = connection->monitors();
    if (monitors.empty()) {
        return {};
    }
    // One rectangle serves all monitors, so it has to be cut to each of them below.
    const std::optional<Rect> workArea = connection->workArea();
    // Window space is the X root's own (y down); screens are handed over the other way up, about
    // the first screen's height, as the layouts expect them.
    const double height = monitors.front().frame.height;
    std::vector<ScreenInfo> screens;
    for (const X11Monitor& monitor : monitors) {
        Rect visible = monitor.frame;
        // A monitor that the work area does not touch keeps its whole frame; cutting it anyway
        // could give a negative width or height.
        if (workArea && workArea->intersects(monitor.frame)) {
            // The intersection of the two rectangles: a monitor at 0,0 of 1920 by 1080 and a work
            // area at 0,30 of 1920 by 1050 give left 0, top 30, width 1920 and height 1080 - 30 =
            // 1050.
            const double left = std::max(visible.minX(), workArea->minX());
            const double top = std::max(visible.minY(), workArea->minY());
            visible = {left, top, std::min(visible.maxX(), workArea->maxX()) - left,
                       std::min(visible.maxY(), workArea->maxY()) - top};
        }
        // Both rectangles are flipped about the same height, so the visible part keeps its place
        // within the frame.
        screens.push_back(
            {monitor.id, flippedVertically(monitor.frame, height), flippedVertically(visible, height)});
    }
    return screens;
}

// On success the list holds at least the active window, which stepFrontmostAppWindow() relies on
// when it divides by the count.
std::expected<std::vector<std::uint32_t>, WindowFailure>
X11WindowService::frontmostAppWindows(std::optional<WindowFailure> ownFailure) {
    X11Display* connection = display();
    if (!connection) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    const std::optional<X11Window> active = connection->activeWindow();
    if (!active) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    // A window that names no process never equals ownPid_ and is treated as another app's. Without
    // an ownFailure the check is skipped, so stepping also works among the application's own
    // windows.
    if (ownFailure && connection->windowProcess(*active) == ownPid_) {
        return std::unexpected(*ownFailure);
    }
    // An app is its windows' class, as the desktop entry's StartupWMClass names it, whatever the
    // processes: a second process of the app is the same app, and sandboxed programs, which
    // number their processes in a namespace of their own, are told apart. A window without a
    // class belongs to no app: it stands alone.
    const auto appOf = [connection](X11Window window) {
        const std::optional<X11WindowClass> found = connection->windowClass(window);
        return !found ? std::string() : found->className.empty() ? found->instance : found->className;
    };
    const std::string app = appOf(*active);
    std::vector<std::uint32_t> windows;
    for (X11Window window : connection->clientWindows()) {
        // The active window is matched by id first, so it is taken even without a class; an empty
        // name must not match, or all classless windows would pass for one app.
        if (window == *active || (!app.empty() && appOf(window) == app)) {
            windows.push_back(window);
        }
    }
    // The client list may lack the active window, which then goes last.
    if (std::ranges::find(windows, *active) == windows.end()) {
        windows.push_back(*active);
    }
    return windows;
}

std::expected<void, WindowFailure> X11WindowService::hideFrontmostApp() {
    return eachWindowOfFrontmostApp(WindowFailure::cannotHide, &X11Display::iconify);
}

std::expected<void, WindowFailure> X11WindowService::quitFrontmostApp() {
    return eachWindowOfFrontmostApp(WindowFailure::cannotQuit, &X11Display::close);
}

std::expected<void, WindowFailure> X11WindowService::show(DesktopView view) {
    X11Display* connection = display();
    const std::optional<bool> shown =
        connection && view == DesktopView::desktop ? connection->showsDesktop() : std::nullopt;
    // This tests whether there is an answer, not what it is: no connection, another view and a
    // window manager that gives no state all end here, while an answer of false goes on to show
    // the desktop.
    if (!shown) {
        return std::unexpected(WindowFailure::unsupported);
    }
    connection->showDesktop(!*shown);
    return {};
}

std::expected<void, WindowFailure> X11WindowService::stepWorkspace(bool next) {
    X11Display* connection = display();
    if (!connection) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    const std::optional<X11Desktops> desktops = connection->desktops();
    if (!desktops) {
        return std::unexpected(WindowFailure::unsupported);
    }
    // The first and the last desktop are the ends, as a row of them has.
    if (next ? desktops->current + 1 < desktops->count : desktops->current > 0) {
        connection->switchToDesktop(next ? desktops->current + 1 : desktops->current - 1);
    }
    return {};
}

std::expected<void, WindowFailure> X11WindowService::stepFrontmostAppWindow(bool next) {
    const auto windows = frontmostAppWindows(std::nullopt);
    if (!windows) {
        return std::unexpected(windows.error());
    }
    // display_ is not null here, since frontmostAppWindows() has just succeeded through it. The
    // active window is asked for again and may have changed meanwhile; if it is not in the list,
    // index 0 is the starting point.
    const std::optional<X11Window> active = display_->activeWindow();
    const auto found = std::ranges::find(*windows, active.value_or(0));
    const std::size_t index = found == windows->end() ? 0 : std::size_t(found - windows->begin());
    const std::size_t count = windows->size();
    // Adding count - 1 steps back without going below zero: with 3 windows and index 0, previous
    // gives (0 + 2) % 3 = 2 and next gives 1. A single window yields itself, and nothing is
    // activated.
    const X11Window target = (*windows)[(index + (next ? 1 : count - 1)) % count];
    if (target != active) {
        display_->activate(target);
    }
    return {};
}

// The whole list is gathered before the first call of act, so windows that vanish on the way do
// not disturb the loop. The plain pointer is taken because shared_ptr has no ->* operator.
std::expected<void, WindowFailure>
X11WindowService::eachWindowOfFrontmostApp(WindowFailure ownFailure, void (X11Display::*act)(X11Window)) {
    const auto windows = frontmostAppWindows(ownFailure);
    if (!windows) {
        return std::unexpected(windows.error());
    }
    for (X11Window window : *windows) {
        (display_.get()->*act)(window);
    }
    return {};
}

} // namespace kestrune
