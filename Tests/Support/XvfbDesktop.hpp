#pragma once

// A private X desktop for tests: an Xvfb server of the test's own with openbox as its window
// manager, in a home of its own; and small windows of the test's own with a chosen class and owner.

#include "Platform/Values/Rect.hpp"
#include "TemporaryFolder.hpp"
#include "XvfbServer.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrune {

class XvfbDesktop {
public:
    explicit XvfbDesktop(int width = 1280, int height = 800, bool withWindowManager = true);
    ~XvfbDesktop();
    XvfbDesktop(const XvfbDesktop&) = delete;
    XvfbDesktop& operator=(const XvfbDesktop&) = delete;

    // ":N"
    const std::string& display() const { return server_.display(); }
    bool hasWindowManager() const { return windowManager_ > 0; }
    // Runs an X tool (xdotool, wmctrl, setxkbmap…) against this display and waits for it.
    int run(const std::vector<std::string>& argv) const;
    // The same, and what it printed on its standard output (nothing when it did not start).
    std::string outputOf(const std::vector<std::string>& argv) const;

    // Polls `condition` every 10 ms until it holds or `limit` passes.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

private:
    test::XvfbServer server_;
    testing::TemporaryFolder windowManagerHome_{"kestrune-window-manager"};
    pid_t windowManager_ = -1;
};

// A plain top-level window on its own connection, owned by the given process ID (_NET_WM_PID) or
// by none. Once constructed, the window manager (if any) manages it. It lives until destroyed or
// until the window manager closes it.
class TestWindow {
public:
    struct Options {
        // Both empty: the window has no WM_CLASS.
        std::string instance;
        std::string className;
        std::optional<std::int32_t> pid;
        Rect frame{100, 100, 400, 300};
        bool fixedSize = false;
        // A desktop's panel along the screen's top or bottom edge: a dock that keeps its height
        // there free of other windows.
        enum class Panel { none, top, bottom };
        Panel panel = Panel::none;
    };

    TestWindow(const XvfbDesktop& desktop, Options options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    std::uint32_t id() const;
    // Whether the window still exists, after answering the window manager's pending requests.
    bool exists();
    // True once the window manager has iconified it (WM_STATE is Iconic).
    bool isIconic();

private:
    std::optional<std::uint32_t> wmState();

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kestrune
