// What the real application holds in memory beside a bare Qt window of the same size, started the
// same way on one desktop (Xvfb with openbox, a session bus of its own with a tray on it), one
// after the other: each program's resident set, the part of it that is its own (private dirty
// pages: its heap, its stacks, its written data, which no other process shares) and its threads,
// read from `/proc/<pid>/smaps_rollup` ten seconds after its window showed. The application runs a
// first start on the simulated keyboard, so its window opens at the onboarding; its stop watcher,
// a process of its own, is read apart. Then the application's window is closed as the window
// manager closes it, which leaves it in the tray, and after ten seconds more it is read again.
// Three rounds; each figure is their median.
// Goals: at most 40 MB resident and 6 MB private dirty with the window, the stop watcher 2 MB.

#include "Support/DBusStandIn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/StandInTrayHost.hpp"
#include "Support/XvfbDesktop.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <expected>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

constexpr auto settleAfterWindow = 10s;

// What one process holds, in megabytes, and its threads.
struct ProcessMemory {
    double residentMegabytes = 0;
    double privateDirtyMegabytes = 0;
    int threads = 0;
};

// The value of the `key` line of a /proc file of `key value` lines; none when there is none.
std::optional<long long> procValue(const std::filesystem::path& file, std::string_view key) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(key)) {
            return std::stoll(line.substr(key.size()));
        }
    }
    return std::nullopt;
}

std::optional<ProcessMemory> memoryOf(pid_t process) {
    const std::filesystem::path proc = "/proc/" + std::to_string(process);
    const auto resident = procValue(proc / "smaps_rollup", "Rss:");
    const auto privateDirty = procValue(proc / "smaps_rollup", "Private_Dirty:");
    const auto threads = procValue(proc / "status", "Threads:");
    if (!resident || !privateDirty || !threads) {
        return std::nullopt;
    }
    return ProcessMemory{.residentMegabytes = static_cast<double>(*resident) / 1024,
                         .privateDirtyMegabytes = static_cast<double>(*privateDirty) / 1024,
                         .threads = static_cast<int>(*threads)};
}

// The child of `parent` whose command name begins with `name`; -1 when there is none.
pid_t childNamed(pid_t parent, std::string_view name) {
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(parent) + "/task", error)) {
        std::ifstream children(task.path() / "children");
        for (pid_t child = 0; children >> child;) {
            std::ifstream command("/proc/" + std::to_string(child) + "/comm");
            std::string text;
            if (std::getline(command, text) && text.starts_with(name)) {
                return child;
            }
        }
    }
    return -1;
}

// One program on the shared desktop: started, its window waited for, ended on destruction.
class MeasuredProgram {
public:
    MeasuredProgram(XvfbDesktop& desktop, const std::string& executable, std::string_view title)
        : desktop_(desktop)
        , program_(executable, desktop.display(), "kestrune-memory")
        , title_(title) {}
    ~MeasuredProgram() {
        if (program_.process() > 0) {
            ::kill(program_.process(), SIGTERM);
            if (!program_.exitWithin(15s)) {
                program_.kill();
            }
        }
    }
    MeasuredProgram(const MeasuredProgram&) = delete;
    MeasuredProgram& operator=(const MeasuredProgram&) = delete;

    // Started with its window on screen; an error tells why not.
    std::optional<std::string> start(const std::vector<std::string>& arguments, const std::string& bus) {
        if (!program_.start(arguments, bus)) {
            return "it did not start";
        }
        XvfbDesktop::waitUntil(
            [&] {
                window_ =
                    desktop_.outputOf({"xdotool", "search", "--onlyvisible", "--name", "^" + title_ + "$"});
                return !window_.empty();
            },
            20s);
        if (window_.empty()) {
            return "no window:\n" + program_.log();
        }
        return std::nullopt;
    }

    // Closed as the window manager closes a window, and gone from the screen.
    bool closeWindow() {
        desktop_.run({"wmctrl", "-i", "-c", window_});
        return XvfbDesktop::waitUntil(
            [&] {
                return desktop_.outputOf({"xdotool", "search", "--onlyvisible", "--name", "^" + title_ + "$"})
                    .empty();
            },
            10s);
    }

    pid_t process() const { return program_.process(); }
    std::string log() const { return program_.log(); }

private:
    XvfbDesktop& desktop_;
    testing::SandboxedApplication program_;
    std::string title_;
    std::string window_;
};

// What one round read of the three processes and of the application once its window was closed.
struct MemoryRound {
    ProcessMemory bare;
    ProcessMemory shown;
    ProcessMemory watcher;
    ProcessMemory closed;
};

std::expected<MemoryRound, std::string> measureRound(XvfbDesktop& desktop, const std::string& bus) {
    std::optional<ProcessMemory> bare;
    {
        MeasuredProgram window(desktop, KESTRUNE_BARE_WINDOW, "Bare window");
        if (const auto failed = window.start({}, bus)) {
            return std::unexpected("the bare window: " + *failed);
        }
        std::this_thread::sleep_for(settleAfterWindow);
        bare = memoryOf(window.process());
    }
    MeasuredProgram application(desktop, KESTRUNE_APPLICATION, "Kestrune");
    if (const auto failed = application.start({"--simulated-keyboard"}, bus)) {
        return std::unexpected("the application: " + *failed);
    }
    std::this_thread::sleep_for(settleAfterWindow);
    const auto shown = memoryOf(application.process());
    const auto watcher = memoryOf(childNamed(application.process(), "kestrune-stop"));
    if (!application.closeWindow()) {
        return std::unexpected("the window did not close:\n" + application.log());
    }
    std::this_thread::sleep_for(settleAfterWindow);
    const auto closed = memoryOf(application.process());
    if (!bare || !shown || !watcher || !closed) {
        return std::unexpected("a process could not be read:\n" + application.log());
    }
    return MemoryRound{.bare = *bare, .shown = *shown, .watcher = *watcher, .closed = *closed};
}

double memoryMedian(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each figure the median of the rounds: which pages a thread's heap leaves dirty varies from one
// start to the next.
void BM_MemoryBesideBareWindow(benchmark::State& state) {
    // The pages of a program just built stay dirty in the page cache until they are written back,
    // and the process that maps them would count them as its own private dirty pages.
    ::sync();
    XvfbDesktop desktop{1280, 900};
    test::PrivateBus bus;
    test::StandInTrayHost tray(bus.address());
    std::vector<MemoryRound> rounds;
    for (auto _ : state) {
        auto round = measureRound(desktop, bus.address());
        if (!round) {
            state.SkipWithError(round.error().c_str());
            return;
        }
        rounds.push_back(*round);
    }
    const auto median = [&](auto figure) {
        std::vector<double> values;
        for (const MemoryRound& round : rounds) {
            values.push_back(static_cast<double>(figure(round)));
        }
        return memoryMedian(std::move(values));
    };
    state.counters["rss_MB"] = median([](const MemoryRound& round) { return round.shown.residentMegabytes; });
    state.counters["private_dirty_MB"] =
        median([](const MemoryRound& round) { return round.shown.privateDirtyMegabytes; });
    state.counters["threads"] = median([](const MemoryRound& round) { return round.shown.threads; });
    state.counters["bare_rss_MB"] =
        median([](const MemoryRound& round) { return round.bare.residentMegabytes; });
    state.counters["bare_private_dirty_MB"] =
        median([](const MemoryRound& round) { return round.bare.privateDirtyMegabytes; });
    state.counters["bare_threads"] = median([](const MemoryRound& round) { return round.bare.threads; });
    state.counters["rss_ratio"] = median([](const MemoryRound& round) {
        return round.shown.residentMegabytes / round.bare.residentMegabytes;
    });
    state.counters["watcher_rss_MB"] =
        median([](const MemoryRound& round) { return round.watcher.residentMegabytes; });
    state.counters["watcher_private_dirty_MB"] =
        median([](const MemoryRound& round) { return round.watcher.privateDirtyMegabytes; });
    state.counters["closed_rss_MB"] =
        median([](const MemoryRound& round) { return round.closed.residentMegabytes; });
    state.counters["closed_private_dirty_MB"] =
        median([](const MemoryRound& round) { return round.closed.privateDirtyMegabytes; });
    state.counters["closed_threads"] = median([](const MemoryRound& round) { return round.closed.threads; });
}
BENCHMARK(BM_MemoryBesideBareWindow)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
} // namespace kestrune
