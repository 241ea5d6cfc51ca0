/*
 * Builds a throwaway X desktop and opens test windows on it. The desktop starts the server, then
 * openbox, and returns from its constructor only once openbox has taken a probe window; X tools
 * are then run against that display. Each test window has its own connection and sets its
 * properties before mapping, so the window manager finds them when it takes the window. Nothing
 * reads a window's events in the background: they are handled when exists() or isIconic() is
 * called.
 */
#include "XvfbDesktop.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"
#include "ProgramRun.hpp"
#include "WindowManagerWait.hpp"
#include "XcbQueries.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace kestrune {

using test::internAtom;

namespace {

// The program with this desktop's DISPLAY, through env(1), since children get our environment.
std::optional<pid_t> spawnOnDisplay(const std::string& display, const std::vector<std::string>& argv) {
    // env(1) takes every leading NAME=VALUE argument as a variable and runs the first one that is
    // not. That is why a caller can put more assignments, such as HOME=..., in front of the
    // program's name in `argv`.
    std::vector<std::string> arguments = {"env", "DISPLAY=" + display};
    arguments.insert(arguments.end(), argv.begin(), argv.end());
    const auto pid =
        spawnProcess({.path = "/usr/bin/env", .arguments = std::move(arguments), .inherited = {}});
    return pid ? std::optional(*pid) : std::nullopt;
}

// A signal can interrupt waitpid before the child ends, so EINTR means wait again. The result is
// the exit code, or -1 for a child ended by a signal.
int reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

XvfbDesktop::XvfbDesktop(int width, int height, bool withWindowManager)
    : server_(width, height) {
    if (!server_.isRunning()) {
        throw std::runtime_error("Xvfb did not start");
    }
    if (withWindowManager) {
        // openbox reads its settings from the home it is given and writes its log into its cache:
        // a home of the desktop's own, never the user's.
        const std::filesystem::path& home = windowManagerHome_.path();
        windowManager_ =
            spawnOnDisplay(display(),
                           {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                            "XDG_CACHE_HOME=" + (home / "cache").string(),
                            "XDG_DATA_HOME=" + (home / "data").string(), "openbox", "--sm-disable"})
                .value_or(-1);
        // A failed spawn gives -1 and skips the wait. A process ID only shows that env started, so
        // whether openbox itself came up is learned from the probe window, within 20 seconds.
        if (windowManager_ <= 0 || !test::windowManagerTakesWindows(display(), std::chrono::seconds(20))) {
            throw std::runtime_error("openbox did not start");
        }
    }
}

// Openbox is ended and reaped here, before the members go: its home folder and then the server are
// destroyed after this body, in reverse order of declaration, so neither disappears under a
// running openbox.
XvfbDesktop::~XvfbDesktop() {
    if (windowManager_ > 0) {
        kill(windowManager_, SIGTERM);
        reap(windowManager_);
    }
}

int XvfbDesktop::run(const std::vector<std::string>& argv) const {
    return testing::runProgram(argv, {"DISPLAY=" + display()}, false).exitCode;
}

std::string XvfbDesktop::outputOf(const std::vector<std::string>& argv) const {
    return testing::runProgram(argv, {"DISPLAY=" + display()}).output;
}

// The condition is tested before the clock, so it runs at least once even with a limit of zero,
// and once more after the last sleep. A slow condition can carry the wait past the limit.
bool XvfbDesktop::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The window's X connection and the atoms looked up once in the constructor, so later checks need
// not ask for them again.
struct TestWindow::State {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t protocols = 0;
    xcb_atom_t deleteWindow = 0;
    xcb_atom_t wmState = 0;
    bool destroyed = false;

    // Handles the events that have already arrived and returns without blocking. An event still on
    // its way is seen by a later call, so callers waiting for a change have to poll.
    void pump() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit marks an event sent by another client with SendEvent, as close requests
            // are. A client message then arrives as 33 + 128 = 161, and the mask brings it back to
            // 33.
            const auto type = event->response_type & 0x7F;
            if (type == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                // A close request is a WM_PROTOCOLS message whose first word is WM_DELETE_WINDOW.
                // The window is destroyed once; the flag is set right away, without waiting for
                // the server's notice, so a second request is ignored.
                if (message->type == protocols && message->data.data32[0] == deleteWindow && !destroyed) {
                    xcb_destroy_window(connection, window);
                    xcb_flush(connection);
                    destroyed = true;
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                destroyed = true;
            }
            // xcb hands each event over to the caller, who has to free it.
            std::free(event);
        }
    }
};

TestWindow::TestWindow(const XvfbDesktop& desktop, Options options)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.connection = xcb_connect(desktop.display().c_str(), nullptr);
    if (xcb_connection_has_error(s.connection)) {
        throw std::runtime_error("cannot connect to the test display");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(s.connection)).data;
    s.window = xcb_generate_id(s.connection);
    // X reads these values in the order of the mask's bits, lowest first, so the background pixel
    // must come before the event mask. Structure events are what deliver the destroy notice to
    // pump().
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(s.connection, XCB_COPY_FROM_PARENT, s.window, screen->root,
                      static_cast<std::int16_t>(options.frame.x), static_cast<std::int16_t>(options.frame.y),
                      static_cast<std::uint16_t>(options.frame.width),
                      static_cast<std::uint16_t>(options.frame.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    if (!options.instance.empty() || !options.className.empty()) {
        // WM_CLASS is two strings, each ended by a NUL. Appending the NULs as characters keeps
        // them in size(): "ed" and "Ed" give 2 + 1 + 2 + 1 = 6 bytes.
        const std::string windowClass = options.instance + '\0' + options.className + '\0';
        xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                            8, static_cast<std::uint32_t>(windowClass.size()), windowClass.data());
    }
    const std::string title = options.className + " window";
    xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    if (options.pid) {
        const auto pid = static_cast<std::uint32_t>(*options.pid);
        xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window,
                            internAtom(s.connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    }
    // flags (user position and size, min and max size), then x, y, width, height, min, max…
    std::uint32_t hints[18] = {};
    // The flags are 3 for a resizable window and 3 + 48 = 51 for a fixed one. Minimum and maximum
    // are always filled in with the same size, 400 by 300 for the default frame, but count only
    // when their flags are set.
    hints[0] = 1 | 2 | (options.fixedSize ? (16 | 32) : 0);
    hints[5] = hints[7] = static_cast<std::uint32_t>(options.frame.width);
    hints[6] = hints[8] = static_cast<std::uint32_t>(options.frame.height);
    xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    if (options.panel != Options::Panel::none) {
        const xcb_atom_t dock = internAtom(s.connection, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window,
                            internAtom(s.connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
        // left, right, top, bottom, then where along each edge: the panel's own width.
        std::uint32_t strut[12] = {};
        const auto height = static_cast<std::uint32_t>(options.frame.height);
        const bool top = options.panel == Options::Panel::top;
        // A top panel at x 0, 1280 wide and 30 high sets entry 2 to 30, entry 8 to 0 and entry 9
        // to 1279; a bottom one uses entries 3, 10 and 11. The end is inclusive, hence the minus
        // one.
        strut[top ? 2 : 3] = height;
        strut[top ? 8 : 10] = static_cast<std::uint32_t>(options.frame.x);
        strut[top ? 9 : 11] = static_cast<std::uint32_t>(options.frame.maxX() - 1);
        xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window,
                            internAtom(s.connection, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                            strut);
    }
    s.protocols = internAtom(s.connection, "WM_PROTOCOLS");
    s.deleteWindow = internAtom(s.connection, "WM_DELETE_WINDOW");
    s.wmState = internAtom(s.connection, "WM_STATE");
    // Declares that the window answers close requests. Without it a window manager has no polite
    // way to close the window and would usually cut the client's connection.
    xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window, s.protocols, XCB_ATOM_ATOM, 32, 1,
                        &s.deleteWindow);
    // With no window manager nobody sets WM_STATE, so waiting for it could only time out. The map
    // request is flushed because xcb otherwise keeps it in its buffer.
    if (!desktop.hasWindowManager()) {
        xcb_map_window(s.connection, s.window);
        xcb_flush(s.connection);
        return;
    }
    if (!test::mapUntilManaged(s.connection, s.window, std::chrono::seconds(5))) {
        throw std::runtime_error("the window manager did not take the test window");
    }
}

// Answers pending events first, then asks the server. None means the property is absent, as on a
// desktop without a window manager, or that the window is gone.
std::optional<std::uint32_t> TestWindow::wmState() {
    state_->pump();
    const auto cookie =
        xcb_get_property(state_->connection, 0, state_->window, state_->wmState, state_->wmState, 0, 2);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(state_->connection, cookie, nullptr);
    std::optional<std::uint32_t> value;
    if (reply && xcb_get_property_value_length(reply) >= 4) {
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return value;
}

// Closing the connection also removes the window: the X server destroys what a client created when
// it leaves.
TestWindow::~TestWindow() {
    xcb_disconnect(state_->connection);
}

std::uint32_t TestWindow::id() const {
    return state_->window;
}

bool TestWindow::exists() {
    state_->pump();
    return !state_->destroyed;
}

// An absent state compares unequal to 3, so a window that is unmanaged or already destroyed is not
// iconic.
bool TestWindow::isIconic() {
    constexpr std::uint32_t iconicState = 3;
    return wmState() == iconicState;
}

} // namespace kestrune
