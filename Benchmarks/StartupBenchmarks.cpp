// From launching the real application to its main window on screen. The application runs as the
// end-to-end test runs it: on a desktop of its own (Xvfb with openbox), in its own folders on the
// simulated keyboard, here with a session bus of its own as a desktop session has. The display
// server, the window manager and the bus start once, outside the timing; so does one launch that
// warms the caches and makes the support folder, as the user's first start did long ago.
//
// A run is timed from just before the process is spawned until another X client sees a window
// titled "Kestrune" among the window manager's clients and viewable; then SIGTERM ends it. What the
// process spent on the processor until then is reported beside it, so that a run on a loaded
// machine can be told from one that is slow by itself (target: 300 ms on an unloaded core).

#include "Support/DBusStandIn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <expected>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view mainWindowTitle = "Kestrune";

// What another X client sees of the application's main window: the window manager's client list
// (_NET_CLIENT_LIST) and the windows in it, woken by the changes of either.
class MainWindowWatch {
public:
    explicit MainWindowWatch(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        clientList_ = test::internAtom(connection_, "_NET_CLIENT_LIST");
        name_ = test::internAtom(connection_, "_NET_WM_NAME");
        utf8_ = test::internAtom(connection_, "UTF8_STRING");
        // Frames mapped under the root and the client list changing wake the watch.
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
    }
    ~MainWindowWatch() { xcb_disconnect(connection_); }
    MainWindowWatch(const MainWindowWatch&) = delete;
    MainWindowWatch& operator=(const MainWindowWatch&) = delete;

    bool isConnected() const { return xcb_connection_has_error(connection_) == 0; }

    // Waits until the main window is shown; false when `limit` passed first.
    bool awaitShown(std::chrono::milliseconds limit) {
        return awaitUntil([this] { return mainWindow(true).has_value(); }, limit);
    }
    // Waits until no main window of an earlier run is left among the clients.
    bool awaitGone(std::chrono::milliseconds limit) {
        return awaitUntil([this] { return !mainWindow(false).has_value(); }, limit);
    }

private:
    template <class Condition> bool awaitUntil(Condition holds, std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        pollfd readable{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0};
        while (!holds()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= 0ms || !isConnected()) {
                return false;
            }
            // Every change of the list or of a window in it wakes the watch; the short bound only
            // covers a change that reaches it some other way.
            ::poll(&readable, 1, static_cast<int>(std::min(left, 20ms).count()));
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                std::free(event);
            }
        }
        return true;
    }

    // A client titled as the main window; with `viewable`, only one that is on screen.
    std::optional<xcb_window_t> mainWindow(bool viewable) {
        for (const xcb_window_t window : clients()) {
            if (title(window) != mainWindowTitle) {
                continue;
            }
            // From now on its own mapping and title changes wake the watch too.
            const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
            if (!viewable || test::isViewable(connection_, window)) {
                return window;
            }
        }
        return std::nullopt;
    }

    std::vector<xcb_window_t> clients() {
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, clientList_, XCB_ATOM_WINDOW, 0, 1024),
            nullptr);
        std::vector<xcb_window_t> windows;
        if (reply != nullptr) {
            const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            windows.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return windows;
    }

    std::string title(xcb_window_t window) {
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name_, utf8_, 0, 256), nullptr);
        std::string text;
        if (reply != nullptr) {
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return text;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t clientList_ = XCB_ATOM_NONE;
    xcb_atom_t name_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
};

// The processor time a running process has spent so far, all its threads, ended ones included.
struct ProcessorTime {
    double total = 0; // seconds, to the nanosecond
    // Seconds, in clock ticks (10 ms on most kernels).
    double user = 0;
    double system = 0;

    static std::optional<ProcessorTime> of(pid_t process) {
        clockid_t clock{};
        timespec spent{};
        if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &spent) != 0) {
            return std::nullopt;
        }
        ProcessorTime time{.total =
                               static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9};
        // utime and stime are the 14th and 15th fields, after the name in parentheses.
        std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
        std::string line;
        std::getline(stat, line);
        if (const auto end = line.rfind(')'); end != std::string::npos) {
            std::istringstream fields(line.substr(end + 2));
            std::string skipped;
            for (int field = 3; field < 14; ++field) {
                fields >> skipped;
            }
            long user = 0;
            long system = 0;
            fields >> user >> system;
            const double tick = 1.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
            time.user = static_cast<double>(user) * tick;
            time.system = static_cast<double>(system) * tick;
        }
        return time;
    }
};

// What every run shares, made on the first one.
struct StartupDesktop {
    XvfbDesktop desktop;
    test::PrivateBus bus;
    testing::SandboxedApplication application{KESTRUNE_APPLICATION, desktop.display(), "kestrune-startup"};
    MainWindowWatch watch{desktop.display()};

    // Launches the application and waits for its window; the processor time it took, or why not.
    std::expected<ProcessorTime, std::string> launch() {
        if (!watch.awaitGone(5s)) {
            return std::unexpected("the last run's window is still there");
        }
        if (auto started = application.start({"--simulated-keyboard"}, bus.address()); !started) {
            return std::unexpected("the application did not start: errno " + std::to_string(started.error()));
        }
        if (!watch.awaitShown(20s)) {
            return std::unexpected("no main window within 20 s:\n" + application.log());
        }
        std::optional<ProcessorTime> spent = ProcessorTime::of(application.process());
        return spent ? std::expected<ProcessorTime, std::string>(*spent)
                     : std::unexpected("the application's processor time cannot be read");
    }

    // Ends the run with SIGTERM, as the session does; empty when it ended well.
    std::string end() {
        ::kill(application.process(), SIGTERM);
        const std::optional<int> code = application.exitWithin(15s);
        if (code == 0) {
            return {};
        }
        return (code ? "exit code " + std::to_string(*code) : std::string("still running after SIGTERM")) +
               ":\n" + application.log();
    }
};

// Made once, on the first run; when that failed, every run is told why.
std::expected<StartupDesktop*, std::string> startupDesktop() {
    static std::unique_ptr<StartupDesktop> shared;
    static const std::string problem = [] {
        try {
            auto made = std::make_unique<StartupDesktop>();
            if (made->bus.address().empty() || !made->watch.isConnected()) {
                return std::string("no bus or no connection to the display");
            }
            // The warming launch.
            if (auto warmed = made->launch(); !warmed) {
                return warmed.error();
            }
            if (std::string ended = made->end(); !ended.empty()) {
                return ended;
            }
            shared = std::move(made);
            return std::string();
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
    }();
    if (!shared) {
        return std::unexpected(problem);
    }
    return shared.get();
}

void BM_StartToMainWindowShown(benchmark::State& state) {
    const auto shared = startupDesktop();
    if (!shared) {
        state.SkipWithError(shared.error().c_str());
        return;
    }
    StartupDesktop* desktop = *shared;
    std::string problem;
    ProcessorTime spent;
    for (auto _ : state) {
        const auto launched = Clock::now();
        auto shown = desktop->launch();
        const std::chrono::duration<double> elapsed = Clock::now() - launched;
        if (!shown) {
            problem = shown.error();
            state.SkipWithError(problem.c_str());
            desktop->application.kill();
            return;
        }
        state.SetIterationTime(elapsed.count());
        spent = *shown;
        if (problem = desktop->end(); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    // Milliseconds of processor time until the window was shown.
    state.counters["cpu_ms"] = spent.total * 1e3;
    state.counters["user_ms"] = spent.user * 1e3;
    state.counters["sys_ms"] = spent.system * 1e3;
}

double smallest(const std::vector<double>& values) {
    return *std::ranges::min_element(values);
}

double largest(const std::vector<double>& values) {
    return *std::ranges::max_element(values);
}

BENCHMARK(BM_StartToMainWindowShown)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest);

} // namespace
} // namespace kestrune
