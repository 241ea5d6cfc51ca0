/*
 * Carries out window commands on wlroots compositors along one of two paths. When a sway socket is
 * configured, ipc_ is set and sway is asked for windows, focus and outputs and told to place, hide
 * or focus them. Otherwise the Wayland toplevel list, opened on demand, can tell which window is
 * active and minimise or close it, but not place it. Quitting an app uses the toplevel list on
 * both paths. Focused windows are handed out as handles that hold a snapshot taken at that moment.
 */
#include "VeskEngine/Window/WlrootsWindowService.hpp"

#include "Platform/Logging/Log.hpp"
#include "Platform/Wayland/SwayIpc.hpp"
#include "Platform/Wayland/WaylandToplevels.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <thread>
#include <unistd.h>

namespace kestrune {

namespace {

// A client can answer an earlier configure after a placement; the placement is asked for again
// after this long, and a frame that matches counts once it has held still this long.
constexpr auto resendAfter = std::chrono::milliseconds(150);
constexpr auto holdStill = std::chrono::milliseconds(100);

// Commands carry whole pixels while targets may have fractions, so a target of 100.4 sent as 100
// has to count as reached.
bool sameFrame(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
           std::abs(a.height - b.height) < 1;
}

// window_ is a snapshot from when the handle was made: key, full-screen state and floating come
// from it. Only frame asks sway again.
class SwayWindowHandle final : public WindowHandle {
public:
    SwayWindowHandle(std::shared_ptr<SwayIpc> ipc, SwayWindow window, std::chrono::milliseconds patience)
        : ipc_(std::move(ipc))
        , window_(std::move(window))
        , patience_(patience) {}

    WindowKey key() const override { return {window_.pid, window_.id}; }
    bool isFullScreen() const override { return window_.fullScreen; }
    // sway resizes every window; a frame a client refuses fails the placement.
    bool isResizable() const override { return true; }

    // Looks the window up by id in a fresh list. A window that has closed and a request that
    // failed end in the same cannotMove.
    std::expected<Rect, WindowFailure> frame() const override {
        const auto windows = ipc_->windows();
        if (windows) {
            for (const SwayWindow& window : *windows) {
                if (window.id == window_.id) {
                    return window.frame;
                }
            }
        }
        return std::unexpected(WindowFailure::cannotMove);
    }

    std::expected<void, WindowFailure> setFrame(const Rect& target) override {
        // The size first: sway keeps a floating window's centre when it resizes one.
        const std::string placing =
            fmt::format("resize set width {} px height {} px, move absolute position {} px {} px",
                        std::lround(target.width), std::lround(target.height), std::lround(target.x),
                        std::lround(target.y));
        // A tiled window gets its place from the layout, so it is floated before it is sized and
        // moved. Later repeats send only the placing part.
        if (!send(window_.floating ? placing : "floating enable, " + placing)) {
            return std::unexpected(WindowFailure::cannotMove);
        }
        // A client can answer an earlier configure (its natural size, when it was just floated) after
        // the placement, and sway then takes the size it drew: the placement is asked for again
        // until the tree, sway's own account of the frame, shows it holding still where it was put.
        // A frame that never shows there within the patience did not take.
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + patience_;
        auto sent = Clock::now();
        bool matched = false;
        auto matchedSince = sent;
        // Looks about every 10 ms. If the frame first matches at 40 ms and stays, success comes at
        // about 140 ms; a mismatch in between clears matched and the holding time starts over.
        for (;;) {
            const auto now = frame();
            if (!now) {
                return std::unexpected(now.error());
            }
            const auto at = Clock::now();
            if (!sameFrame(*now, target)) {
                matched = false;
                if (at - sent > resendAfter) {
                    // The result is not checked, because the deadline decides whether the
                    // placement took. Resetting sent keeps repeats at least resendAfter apart.
                    send(placing);
                    sent = at;
                }
            } else if (!matched) {
                matched = true;
                matchedSince = at;
            } else if (at - matchedSince >= holdStill) {
                return {};
            }
            // Tested after the frame has been read and judged, so even a patience of zero gets one
            // look.
            if (at >= deadline) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A frame that matches when time runs out is accepted though it has not held still for the
        // full holdStill.
        if (matched) {
            return {};
        }
        logger(LogCategory::desktop).warn("sway did not give a window the frame it was asked for");
        return std::unexpected(WindowFailure::cannotMove);
    }

    // sway has no maximised state (its full screen hides the bars and is another command): the
    // window takes the whole visible frame instead.
    std::expected<void, WindowFailure> maximize() override {
        return std::unexpected(WindowFailure::unsupported);
    }
    // sway minimises nothing: its scratchpad is where windows are put out of sight.
    std::expected<void, WindowFailure> minimize() override { return ran("move scratchpad"); }
    std::expected<void, WindowFailure> close() override { return ran("kill"); }
    std::expected<void, WindowFailure> toggleFullScreen() override { return ran("fullscreen toggle"); }

private:
    // Reports a refused command as unsupported, whereas setFrame uses send directly to report
    // cannotMove.
    std::expected<void, WindowFailure> ran(const std::string& commands) const {
        return send(commands) ? std::expected<void, WindowFailure>()
                              : std::unexpected(WindowFailure::unsupported);
    }

    bool send(const std::string& commands) const {
        // The con_id criteria aim the commands at this window whatever has focus. In sway they
        // stay in force across commas but not semicolons, which is why the placing commands are
        // joined by commas.
        const auto done = ipc_->run(fmt::format("[con_id={}] {}", window_.id, commands));
        if (!done) {
            logger(LogCategory::desktop).warn("a window could not be placed: {}", done.error());
        }
        return done.has_value();
    }

    // Shared with the service, so the connection outlives it for as long as a handle is held.
    std::shared_ptr<SwayIpc> ipc_;
    SwayWindow window_;
    std::chrono::milliseconds patience_;
};

// A toplevel of another wlroots compositor, which tells nothing of where windows are: it can be
// minimised and closed, not placed.
class ToplevelWindowHandle final : public WindowHandle {
public:
    ToplevelWindowHandle(WaylandToplevels& toplevels, WaylandToplevel toplevel)
        : toplevels_(toplevels)
        , toplevel_(std::move(toplevel)) {}

    // No process is known on this path, so the key has 0 there and the toplevel id alone tells
    // windows apart.
    WindowKey key() const override { return {0, static_cast<std::int64_t>(toplevel_.id)}; }
    bool isFullScreen() const override { return false; }
    bool isResizable() const override { return true; }
    std::expected<Rect, WindowFailure> frame() const override {
        return std::unexpected(WindowFailure::cannotMove);
    }
    std::expected<void, WindowFailure> setFrame(const Rect&) override {
        return std::unexpected(WindowFailure::cannotMove);
    }
    std::expected<void, WindowFailure> maximize() override {
        // Not unsupported, which would tell the caller to give the window the whole visible frame
        // instead; setFrame cannot do that here either.
        return std::unexpected(WindowFailure::cannotMove);
    }
    std::expected<void, WindowFailure> minimize() override {
        // The request brings back no result, so success means only that it was made.
        toplevels_.minimize(toplevel_.id);
        return {};
    }
    std::expected<void, WindowFailure> close() override {
        toplevels_.close(toplevel_.id);
        return {};
    }
    std::expected<void, WindowFailure> toggleFullScreen() override {
        return std::unexpected(WindowFailure::unsupported);
    }

private:
    // Not owned: the service holds the list and replaces it when it reconnects, so a handle must
    // be used before that happens.
    WaylandToplevels& toplevels_;
    WaylandToplevel toplevel_;
};

} // namespace

WlrootsWindowService::WlrootsWindowService(Options options)
    : options_(std::move(options)) {
    if (options_.ownPid == 0) {
        options_.ownPid = static_cast<std::int32_t>(getpid());
    }
    // Whether ipc_ is set picks the path in the methods below, and it does not change after
    // construction.
    if (!options_.swaySocket.empty()) {
        ipc_ = std::make_shared<SwayIpc>(options_.swaySocket);
    }
}

WlrootsWindowService::~WlrootsWindowService() = default;

WaylandToplevels* WlrootsWindowService::toplevels() {
    // Opens the list on first use and again after the connection is lost. A failed attempt leaves
    // null, so the next call tries once more. Reopening destroys the old list, so earlier pointers
    // to it must not be kept.
    if (!toplevels_ || !toplevels_->isConnected()) {
        auto opened = WaylandToplevels::open(options_.waylandDisplay);
        toplevels_ = opened ? std::move(*opened) : nullptr;
    }
    return toplevels_.get();
}

std::expected<std::unique_ptr<WindowHandle>, WindowFailure> WlrootsWindowService::focusedWindow() {
    if (!ipc_) {
        WaylandToplevels* list = toplevels();
        const std::optional<WaylandToplevel> activated = list ? list->activated() : std::nullopt;
        if (!activated) {
            // Without a list nothing is known about any app; with one, there is just no activated
            // window.
            return std::unexpected(list ? WindowFailure::noFocusedWindow : WindowFailure::noFrontApp);
        }
        return std::make_unique<ToplevelWindowHandle>(*list, *activated);
    }
    const auto focused = ipc_->focusedWindow();
    // Two layers are checked in turn: the request itself can fail, or it can succeed and report
    // that nothing is focused.
    if (!focused) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    if (!*focused) {
        return std::unexpected(WindowFailure::noFocusedWindow);
    }
    return std::make_unique<SwayWindowHandle>(ipc_, **focused, options_.placementPatience);
}

std::vector<ScreenInfo> WlrootsWindowService::screens() {
    // Standing in a failed result for the missing connection lets the one check below cover no
    // sway, a failed request and an empty list.
    const auto outputs = ipc_ ? ipc_->outputs() : std::unexpected(std::string());
    if (!outputs || outputs->empty()) {
        return {};
    }
    // Layout space is y down; screens are handed over the other way up, about the first output's
    // height, as the layouts expect them.
    const double height = outputs->front().frame.height;
    std::vector<ScreenInfo> screens;
    // Ids are positions in this reply counted from 1, so they can shift when outputs are added,
    // removed or reordered.
    std::uint32_t id = 1;
    for (const SwayOutput& output : *outputs) {
        screens.push_back(
            {id++, flippedVertically(output.frame, height), flippedVertically(output.usable, height)});
    }
    return screens;
}

// Names the app that hide and quit act on. The caller passes the failure to return when that app
// is this one, so that neither command is turned on ourselves.
std::expected<std::string, WindowFailure> WlrootsWindowService::frontmostAppId(WindowFailure ownFailure) {
    std::optional<std::string> appId;
    if (ipc_) {
        // sway's focus is the truth: it may leave a toplevel it hid in the scratchpad activated.
        const auto focused = ipc_->focusedWindow();
        if (focused && *focused) {
            if ((*focused)->pid == options_.ownPid) {
                return std::unexpected(ownFailure);
            }
            appId = (*focused)->appId;
        }
    } else if (WaylandToplevels* list = toplevels()) {
        if (const std::optional<WaylandToplevel> activated = list->activated()) {
            appId = activated->appId;
        }
    }
    if (!appId) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    // Catches our own windows on the toplevel path, where no process id is compared. An empty
    // ownAppId switches the test off.
    if (!options_.ownAppId.empty() && *appId == options_.ownAppId) {
        return std::unexpected(ownFailure);
    }
    return *appId;
}

std::expected<void, WindowFailure> WlrootsWindowService::hideFrontmostApp() {
    const auto appId = frontmostAppId(WindowFailure::cannotHide);
    if (!appId) {
        return std::unexpected(appId.error());
    }
    if (ipc_) {
        const auto windows = ipc_->windows();
        if (!windows) {
            return std::unexpected(WindowFailure::cannotHide);
        }
        for (const SwayWindow& window : *windows) {
            // Windows are matched by app id, not process, so several instances of an app are
            // hidden together. The first refusal ends the loop, and windows already moved stay in
            // the scratchpad.
            if (window.appId == *appId && !ipc_->run(fmt::format("[con_id={}] move scratchpad", window.id))) {
                return std::unexpected(WindowFailure::cannotHide);
            }
        }
        return {};
    }
    WaylandToplevels* list = toplevels();
    if (!list) {
        return std::unexpected(WindowFailure::cannotHide);
    }
    for (const WaylandToplevel& toplevel : list->list()) {
        if (toplevel.appId == *appId) {
            list->minimize(toplevel.id);
        }
    }
    return {};
}

std::expected<void, WindowFailure> WlrootsWindowService::quitFrontmostApp() {
    const auto appId = frontmostAppId(WindowFailure::cannotQuit);
    if (!appId) {
        return std::unexpected(appId.error());
    }
    // Used with sway too, so there the app id read from sway is matched against those in the
    // toplevel list, and quitting needs the Wayland connection as well.
    WaylandToplevels* list = toplevels();
    if (!list) {
        return std::unexpected(WindowFailure::cannotQuit);
    }
    for (const WaylandToplevel& toplevel : list->list()) {
        if (toplevel.appId == *appId) {
            // Asks each window to close rather than ending the process, so an app that prompts the
            // user may still be running when this returns.
            list->close(toplevel.id);
        }
    }
    return {};
}

std::expected<void, WindowFailure> WlrootsWindowService::show(DesktopView) {
    return std::unexpected(WindowFailure::unsupported);
}

std::expected<void, WindowFailure> WlrootsWindowService::stepWorkspace(bool next) {
    if (!ipc_) {
        return std::unexpected(WindowFailure::unsupported);
    }
    if (const auto done = ipc_->run(next ? "workspace next" : "workspace prev"); !done) {
        logger(LogCategory::desktop).warn("sway did not switch the workspace: {}", done.error());
        return std::unexpected(WindowFailure::unsupported);
    }
    return {};
}

std::expected<void, WindowFailure> WlrootsWindowService::stepFrontmostAppWindow(bool next) {
    if (!ipc_) {
        return std::unexpected(WindowFailure::unsupported);
    }
    const auto focused = ipc_->focusedWindow();
    const auto windows = ipc_->windows();
    // The order matters: *focused may be read only once the request is known to have succeeded.
    if (!focused || !*focused || !windows) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    std::vector<std::int64_t> ofTheApp;
    for (const SwayWindow& window : *windows) {
        if (window.appId == (*focused)->appId) {
            ofTheApp.push_back(window.id);
        }
    }
    const auto found = std::ranges::find(ofTheApp, (*focused)->id);
    // With a single window there is nowhere to step, which counts as success rather than failure.
    if (found == ofTheApp.end() || ofTheApp.size() < 2) {
        return {};
    }
    const std::size_t index = std::size_t(found - ofTheApp.begin());
    const std::size_t count = ofTheApp.size();
    // Adding count - 1 steps back without taking the unsigned index below zero. With three
    // windows, back from 0 is (0 + 2) % 3 = 2, and forward from 2 is 0.
    const std::int64_t target = ofTheApp[(index + (next ? 1 : count - 1)) % count];
    if (!ipc_->run(fmt::format("[con_id={}] focus", target))) {
        return std::unexpected(WindowFailure::unsupported);
    }
    return {};
}

} // namespace kestrune
