// From launching the real application to its main window on screen, beside a bare Qt Widgets
// program that only shows an empty window of the main window's size: what Qt itself costs. Both run
// as the end-to-end test runs the application: on a desktop of their own (Xvfb with openbox), in
// folders of their own, with a session bus of their own as a desktop session has; the application
// on the simulated keyboard. The display server, the window manager and the bus start once, outside
// the timing; so does one launch of each program that warms the caches.
//
// A run is timed from just before the process is spawned until another X client sees its window
// among the window manager's clients and viewable; then SIGTERM ends it. The application and the
// bare window take turns, in alternating order, so that a load that comes and goes weighs on both
// alike. Each is timed on a first start (an empty home: the application saves its factory
// configuration) and on a later start (the same home again). Beside the time, what the process
// spent on the processor until its window showed (user and system, all its threads), which a busy
// machine changes less. Reported: the medians of both programs and the application's ratio to the
// bare window, of time (`ratio`) and of processor time (`cpu_ratio`); the target is at most 1.3.

#include "Support/DBusStandIn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XcbQueries.hpp"
#include "Support/XvfbDesktop.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <expected>
#include <fstream>
#include <iterator>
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

// What another X client sees of the application's main window: the window manager's client list
// (_NET_CLIENT_LIST) and the windows in it, woken by the changes of either.
class WindowWatch {
public:
    explicit WindowWatch(const std::string& display)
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
    ~WindowWatch() { xcb_disconnect(connection_); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool isConnected() const { return xcb_connection_has_error(connection_) == 0; }

    // Waits until a window titled `title` is shown; false when `limit` passed first.
    bool awaitShown(std::string_view title, std::chrono::milliseconds limit) {
        return awaitUntil([this, title] { return window(title, true).has_value(); }, limit);
    }
    // Waits until no window titled `title` of an earlier run is left among the clients.
    bool awaitGone(std::string_view title, std::chrono::milliseconds limit) {
        return awaitUntil([this, title] { return !window(title, false).has_value(); }, limit);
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

    // A client titled `wanted`; with `viewable`, only one that is on screen.
    std::optional<xcb_window_t> window(std::string_view wanted, bool viewable) {
        for (const xcb_window_t window : clients()) {
            if (title(window) != wanted) {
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

// A program whose start is timed: how it is launched, the title of the window it shows and the
// exit status it ends with on SIGTERM.
struct TimedProgram {
    std::string executable;
    std::vector<std::string> arguments;
    std::string_view windowTitle;
    int statusOnTerminate;
};

const TimedProgram startupApplication{KESTRUNE_APPLICATION, {"--simulated-keyboard"}, "Kestrune", 0};
// It leaves SIGTERM to its default: the signal ends it.
const TimedProgram startupBareWindow{KESTRUNE_BARE_WINDOW, {}, "Bare window", 128 + SIGTERM};

// One timed start: from the spawn to the window on screen, and the processor time until then.
struct TimedStart {
    double seconds = 0;
    ProcessorTime spent;
};

// What every run shares, made on the first one.
struct StartupDesktop {
    XvfbDesktop desktop;
    test::PrivateBus bus;
    WindowWatch watch{desktop.display()};

    // A home of its own for `program`, empty until its first run.
    std::unique_ptr<testing::SandboxedApplication> home(const TimedProgram& program) const {
        return std::make_unique<testing::SandboxedApplication>(program.executable, desktop.display(),
                                                               "kestrune-startup");
    }

    // Launches `program` in `home`, waits for its window and ends it; how long that took, or why not.
    std::expected<TimedStart, std::string> time(const TimedProgram& program,
                                                testing::SandboxedApplication& home) {
        if (!watch.awaitGone(program.windowTitle, 5s)) {
            return std::unexpected("the last run's window is still there");
        }
        const auto launched = Clock::now();
        if (auto started = home.start(program.arguments, bus.address()); !started) {
            return std::unexpected(program.executable + " did not start: errno " +
                                   std::to_string(started.error()));
        }
        if (!watch.awaitShown(program.windowTitle, 20s)) {
            home.kill();
            return std::unexpected(program.executable + " showed no window within 20 s:\n" + home.log());
        }
        const std::chrono::duration<double> elapsed = Clock::now() - launched;
        const std::optional<ProcessorTime> spent = ProcessorTime::of(home.process());
        if (!spent) {
            home.kill();
            return std::unexpected(program.executable + "'s processor time cannot be read");
        }
        // Ended with SIGTERM, as the session does.
        ::kill(home.process(), SIGTERM);
        const std::optional<int> code = home.exitWithin(15s);
        if (code != program.statusOnTerminate) {
            home.kill();
            return std::unexpected(
                program.executable + ": " +
                (code ? "exit code " + std::to_string(*code) : std::string("still running after SIGTERM")) +
                ":\n" + home.log());
        }
        return TimedStart{.seconds = elapsed.count(), .spent = *spent};
    }
};

// Made once, on the first run, with one warming launch of each program; when that failed, every
// run is told why.
std::expected<StartupDesktop*, std::string> startupDesktop() {
    static std::unique_ptr<StartupDesktop> shared;
    static const std::string problem = [] {
        try {
            auto made = std::make_unique<StartupDesktop>();
            if (made->bus.address().empty() || !made->watch.isConnected()) {
                return std::string("no bus or no connection to the display");
            }
            for (const TimedProgram* program : {&startupApplication, &startupBareWindow}) {
                if (auto warmed = made->time(*program, *made->home(*program)); !warmed) {
                    return warmed.error();
                }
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

double startupMedian(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The starts of one program over the runs.
struct StartSeries {
    std::vector<double> seconds;
    std::vector<double> processorSeconds;
    std::vector<double> userSeconds;
    std::vector<double> systemSeconds;

    void add(const TimedStart& start) {
        seconds.push_back(start.seconds);
        processorSeconds.push_back(start.spent.total);
        userSeconds.push_back(start.spent.user);
        systemSeconds.push_back(start.spent.system);
    }
};

// One of the two programs timed side by side, with its starts so far.
struct StartupContender {
    const TimedProgram& program;
    // The home a later start runs in, made by the program's own first start.
    std::unique_ptr<testing::SandboxedApplication> usedHome;
    StartSeries starts;
};

enum class StartupHome : std::uint8_t { empty, used };

void BM_StartToWindowBesideBareWindow(benchmark::State& state, StartupHome startupHome) {
    const auto shared = startupDesktop();
    if (!shared) {
        state.SkipWithError(shared.error().c_str());
        return;
    }
    StartupDesktop& desktop = **shared;
    StartupContender contenders[] = {{startupApplication, desktop.home(startupApplication), {}},
                                     {startupBareWindow, desktop.home(startupBareWindow), {}}};
    std::string problem;
    if (startupHome == StartupHome::used) {
        for (StartupContender& contender : contenders) {
            if (auto first = desktop.time(contender.program, *contender.usedHome); !first) {
                problem = first.error();
                state.SkipWithError(problem.c_str());
                return;
            }
        }
    }
    std::size_t run = 0;
    for (auto _ : state) {
        for (std::size_t turn = 0; turn < std::size(contenders); ++turn) {
            StartupContender& contender = contenders[(run + turn) % std::size(contenders)];
            std::unique_ptr<testing::SandboxedApplication> emptyHome;
            testing::SandboxedApplication& home = startupHome == StartupHome::empty
                                                      ? *(emptyHome = desktop.home(contender.program))
                                                      : *contender.usedHome;
            auto start = desktop.time(contender.program, home);
            if (!start) {
                problem = start.error();
                state.SkipWithError(problem.c_str());
                return;
            }
            contender.starts.add(*start);
        }
        state.SetIterationTime(contenders[0].starts.seconds.back());
        ++run;
    }
    const StartSeries& application = contenders[0].starts;
    const StartSeries& bare = contenders[1].starts;
    state.counters["ms"] = startupMedian(application.seconds) * 1e3;
    state.counters["bare_ms"] = startupMedian(bare.seconds) * 1e3;
    state.counters["ratio"] = startupMedian(application.seconds) / startupMedian(bare.seconds);
    state.counters["cpu_ms"] = startupMedian(application.processorSeconds) * 1e3;
    state.counters["user_ms"] = startupMedian(application.userSeconds) * 1e3;
    state.counters["sys_ms"] = startupMedian(application.systemSeconds) * 1e3;
    state.counters["bare_cpu_ms"] = startupMedian(bare.processorSeconds) * 1e3;
    state.counters["cpu_ratio"] =
        startupMedian(application.processorSeconds) / startupMedian(bare.processorSeconds);
}

BENCHMARK_CAPTURE(BM_StartToWindowBesideBareWindow, first_start, StartupHome::empty)
    ->Iterations(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToWindowBesideBareWindow, later_start, StartupHome::used)
    ->Iterations(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrune
