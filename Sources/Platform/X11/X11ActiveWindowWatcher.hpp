#pragma once

// Follows the active window of an X display on a thread of its own and reports whose window it
// is on the caller's executor. Window managers clear the active window between two windows and
// often announce one activation twice: moments without an active window are not reported, and a
// report that names the same window as the one before is dropped.

#include "Platform/Executors/Executor.hpp"
#include "Platform/X11/X11Display.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace kestrune {

// Who owns a window, as far as the X server can tell.
struct X11WindowOwner {
    X11Window window = 0;
    std::optional<std::int32_t> processID;
    std::optional<X11WindowClass> windowClass;

    bool operator==(const X11WindowOwner&) const = default;
};

// The active window's owner, or none when no window is active.
std::optional<X11WindowOwner> activeWindowOwner(X11Display& display);

class X11ActiveWindowWatcher {
public:
    using Report = std::function<void(X11WindowOwner)>;

    // Starts watching at once and reports each later change (not the window active now);
    // `report` runs on `executor`, never after destruction has begun.
    static std::expected<std::unique_ptr<X11ActiveWindowWatcher>, std::string>
    start(Executor& executor, Report report, const std::string& displayName = {});
    ~X11ActiveWindowWatcher();

private:
    struct Shared;
    X11ActiveWindowWatcher(std::shared_ptr<Shared> shared, std::unique_ptr<X11Display> display);
    void run(std::stop_token stop);

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<X11Display> display_;
    int wakeFd_ = -1;
    std::jthread thread_;
};

} // namespace kestrune
