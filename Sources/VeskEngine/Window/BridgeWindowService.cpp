/*
 * Turns window commands into named requests on the desktop bridge and maps the error texts that
 * come back to a WindowFailure. The service finds the focused window and hands out a handle that
 * shares the bridge and repeats the window's identifier in its later requests. Calls on the
 * service go through bridge(), which starts the bridge first; handles use the pointer directly,
 * since focusedWindow() has already done so. The same error text can map to a different failure
 * depending on the call, so each mapping stands beside its request.
 */
#include "VeskEngine/Window/BridgeWindowService.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"

#include <array>
#include <functional>
#include <unistd.h>

namespace kestrune {

namespace {

// Error texts compared with the bridge's answers, so they must match to the letter. The last is a
// prefix: its trailing space separates it from the command name that follows.
constexpr std::string_view noAddOn = "no-add-on";
constexpr std::string_view noWindow = "no-window";
constexpr std::string_view notOnThisDesktop = "unsupported";
constexpr std::string_view unknownCommand = "unknown command ";

// The add-on's command for each view.
constexpr std::array<std::string_view, 8> viewCommands = {
    "show-desktop",   // desktop
    "app-windows",    // frontmostAppWindows
    "app-grid",       // appGrid
    "notifications",  // notifications
    "quick-settings", // controlCenter
    "emoji-picker",   // emojiPicker
    "overview",       // overview
    "screenshot",     // screenshot
};

// With no prefix the keys are x, y, width and height; with "usable" they are usableX, usableY,
// usableWidth and usableHeight. A missing number or a size of zero or less gives none, while
// negative positions are valid.
std::optional<Rect> frameIn(const DBusDictionary& answer, const std::string& prefix = "") {
    const auto x = numberIn(answer, prefix.empty() ? "x" : prefix + "X");
    const auto y = numberIn(answer, prefix.empty() ? "y" : prefix + "Y");
    const auto width = numberIn(answer, prefix.empty() ? "width" : prefix + "Width");
    const auto height = numberIn(answer, prefix.empty() ? "height" : prefix + "Height");
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return Rect{*x, *y, *width, *height};
}

// Holds the window's identifier, not the window: frames are asked for anew on each call, but the
// two flags stay as they were when the handle was made, even after toggleFullScreen().
class BridgeWindowHandle final : public WindowHandle {
public:
    BridgeWindowHandle(std::shared_ptr<DesktopBridge> bridge, std::chrono::milliseconds patience,
                       std::string window, std::int32_t pid, bool fullScreen, bool resizable)
        : bridge_(std::move(bridge))
        , patience_(patience)
        , window_(std::move(window))
        , pid_(pid)
        , fullScreen_(fullScreen)
        , resizable_(resizable) {}

    // The identifier is text, so its hash stands in for it. Two handles for one window get equal
    // keys within a run; std::hash promises no such thing between runs, so a key must not be
    // stored on disk.
    WindowKey key() const override {
        return {pid_, static_cast<std::int64_t>(std::hash<std::string>{}(window_))};
    }
    bool isFullScreen() const override { return fullScreen_; }
    bool isResizable() const override { return resizable_; }

    std::expected<Rect, WindowFailure> frame() const override {
        const auto answer = bridge_->request("window-frame", {{"window", window_}}, patience_);
        const std::optional<Rect> frame = answer ? frameIn(*answer) : std::nullopt;
        if (!frame) {
            return std::unexpected(WindowFailure::cannotMove);
        }
        return *frame;
    }

    std::expected<void, WindowFailure> setFrame(const Rect& target) override {
        const auto answer = bridge_->request("set-window-frame",
                                             {{"window", window_},
                                              {"x", target.x},
                                              {"y", target.y},
                                              {"width", target.width},
                                              {"height", target.height}},
                                             patience_);
        if (!answer) {
            return std::unexpected(WindowFailure::cannotMove);
        }
        return {};
    }

    std::expected<void, WindowFailure> maximize() override { return onWindow("maximize-window"); }
    std::expected<void, WindowFailure> minimize() override { return onWindow("minimize-window"); }
    std::expected<void, WindowFailure> close() override { return onWindow("close-window"); }
    std::expected<void, WindowFailure> toggleFullScreen() override {
        return onWindow("toggle-full-screen-window");
    }

private:
    // An error text such as "unknown command close-window" gives unsupported, a missing add-on
    // gives noFrontApp, and every other text gives noFocusedWindow.
    std::expected<void, WindowFailure> onWindow(const std::string& command) {
        const auto answer = bridge_->request(command, {{"window", window_}}, patience_);
        if (!answer) {
            // An add-on of an earlier release knows fewer commands: this desktop then has no way.
            const bool unsupported =
                answer.error() == notOnThisDesktop || answer.error().starts_with(unknownCommand);
            return std::unexpected(unsupported                 ? WindowFailure::unsupported
                                   : answer.error() == noAddOn ? WindowFailure::noFrontApp
                                                               : WindowFailure::noFocusedWindow);
        }
        return {};
    }

    // Shared ownership lets a handle outlive the service that made it.
    std::shared_ptr<DesktopBridge> bridge_;
    std::chrono::milliseconds patience_;
    std::string window_;
    std::int32_t pid_;
    bool fullScreen_;
    bool resizable_;
};

// A missing key or a value that is not a bool counts as false, so a window whose answer lacks
// "resizable" is treated as not resizable.
bool flagIn(const DBusDictionary& answer, const std::string& key) {
    const auto found = answer.find(key);
    const bool* flag = found == answer.end() ? nullptr : std::get_if<bool>(&found->second);
    return flag && *flag;
}

} // namespace

BridgeWindowService::BridgeWindowService(std::shared_ptr<DesktopBridge> bridge, Options options)
    : bridge_(std::move(bridge))
    , options_(std::move(options)) {
    // Resolved once here, so that onFrontmostApp() compares against a real process ID rather than
    // the 0 placeholder.
    if (options_.ownPid == 0) {
        options_.ownPid = static_cast<std::int32_t>(getpid());
    }
}

// Runs start() before every use and drops its result; callers judge only by the answer to what
// they ask next.
DesktopBridge& BridgeWindowService::bridge() {
    (void)bridge_->start();
    return *bridge_;
}

std::expected<std::unique_ptr<WindowHandle>, WindowFailure> BridgeWindowService::focusedWindow() {
    const auto answer = bridge().request("focused-window", {}, options_.patience);
    if (!answer) {
        return std::unexpected(answer.error() == noWindow ? WindowFailure::noFocusedWindow
                                                          : WindowFailure::noFrontApp);
    }
    const auto window = textIn(*answer, "window");
    if (!window) {
        return std::unexpected(WindowFailure::noFocusedWindow);
    }
    // The range is checked before the cast because converting a double that does not fit an int32
    // is undefined. A missing pid, a negative one, NaN or 4194305 all become 0.
    const double pid = numberIn(*answer, "pid").value_or(0);
    return std::make_unique<BridgeWindowHandle>(bridge_, options_.patience, *window,
                                                pid > 0 && pid < 4194305 ? std::int32_t(pid) : 0,
                                                flagIn(*answer, "fullScreen"), flagIn(*answer, "resizable"));
}

std::vector<ScreenInfo> BridgeWindowService::screens() {
    const auto answer = bridge().request("screens", {}, options_.patience);
    // After a failed request this is a default iterator, which must not be compared with end();
    // the next statement therefore tests the answer first.
    const auto found = answer ? answer->find("screens") : DBusDictionary::const_iterator();
    const DBusArray* list =
        answer && found != answer->end() ? std::get_if<DBusArray>(&found->second) : nullptr;
    if (!list) {
        return {};
    }
    // Full frame first, usable frame second. Entries without a valid frame are skipped, and one
    // without a valid usable frame uses its full frame for both.
    std::vector<std::pair<Rect, Rect>> outputs;
    for (const DBusValue& element : list->elements) {
        const auto* output = std::get_if<DBusDictionary>(&element);
        const std::optional<Rect> frame = output ? frameIn(*output) : std::nullopt;
        if (frame) {
            outputs.emplace_back(*frame, frameIn(*output, "usable").value_or(*frame));
        }
    }
    if (outputs.empty()) {
        return {};
    }
    // Compositor space is y down; screens are handed over the other way up, about the first
    // output's height, as the layouts expect them.
    const double height = outputs.front().first.height;
    std::vector<ScreenInfo> screens;
    // Numbers count the kept outputs from 1, so an id is a place in this list and can change when
    // outputs do. With a first output 1080 tall, a second at y 0 and 1440 tall gets y 1080 - 0 -
    // 1440 = -360.
    std::uint32_t id = 1;
    for (const auto& [frame, usable] : outputs) {
        screens.push_back({id++, flippedVertically(frame, height), flippedVertically(usable, height)});
    }
    return screens;
}

std::expected<void, WindowFailure> BridgeWindowService::onFrontmostApp(const std::string& command,
                                                                       WindowFailure failure) {
    // The active window is looked up before anything is sent, so that the command never goes out
    // when this application is in front.
    const std::optional<BridgeWindow> active = bridge().activeWindow();
    if (!active) {
        return std::unexpected(WindowFailure::noFrontApp);
    }
    // Either match is enough. An empty own ID is left out of the comparison, or it would match a
    // window that reports no app ID.
    if (active->pid == options_.ownPid ||
        (!options_.ownAppId.empty() && active->appId == options_.ownAppId)) {
        return std::unexpected(failure);
    }
    const auto answer = bridge_->request(command, {}, options_.patience);
    if (!answer) {
        return std::unexpected(
            answer.error() == noWindow || answer.error() == noAddOn ? WindowFailure::noFrontApp : failure);
    }
    return {};
}

std::expected<void, WindowFailure> BridgeWindowService::hideFrontmostApp() {
    return onFrontmostApp("hide-app", WindowFailure::cannotHide);
}

std::expected<void, WindowFailure> BridgeWindowService::quitFrontmostApp() {
    return onFrontmostApp("quit-app", WindowFailure::cannotQuit);
}

std::expected<void, WindowFailure> BridgeWindowService::show(DesktopView view) {
    // The view's value is the index into the table, so the table must follow the enum's order. The
    // assertion checks only the length, against screenshot as the last value; a swapped pair would
    // still compile.
    static_assert(viewCommands.size() == std::size_t(DesktopView::screenshot) + 1);
    return askCompositor(std::string(viewCommands[std::size_t(view)]));
}

std::expected<void, WindowFailure> BridgeWindowService::stepWorkspace(bool next) {
    return askCompositor(next ? "next-workspace" : "previous-workspace");
}

std::expected<void, WindowFailure> BridgeWindowService::stepFrontmostAppWindow(bool next) {
    return askCompositor(next ? "next-app-window" : "previous-app-window");
}

// For requests that name no window: "no-window" becomes noFrontApp and every other error
// unsupported.
std::expected<void, WindowFailure> BridgeWindowService::askCompositor(const std::string& command) {
    const auto answer = bridge().request(command, {}, options_.patience);
    if (!answer) {
        return std::unexpected(answer.error() == noWindow ? WindowFailure::noFrontApp
                                                          : WindowFailure::unsupported);
    }
    return {};
}

} // namespace kestrune
