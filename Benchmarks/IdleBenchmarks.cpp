// The real application left alone: started as at login (no window) on a desktop of its own (Xvfb
// with openbox), on the machine's own keyboard input as a user starts it, with a session bus of its
// own. Once it settled, it is left idle for 60 s and its wake-ups are counted: the voluntary context
// switches of all its threads (`/proc/<pid>/task/*/status`), per second (goal: under 0.2), and apart
// for the main thread, where the status refresh ticks every 2 s, and for all the others, which
// have nothing to do while nothing happens.

#include "Support/DBusStandIn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XvfbDesktop.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

constexpr auto settleTime = 10s;
constexpr auto idleTime = 60s;

// Every thread's voluntary context switches so far, by thread ID; none once the process is gone.
std::optional<std::map<std::string, long long>> voluntarySwitches(pid_t process) {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    std::map<std::string, long long> switches;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            constexpr std::string_view field = "voluntary_ctxt_switches:";
            if (line.starts_with(field)) {
                switches[task.path().filename().string()] = std::stoll(line.substr(field.size()));
            }
        }
    }
    return !switches.empty() && !error ? std::optional(switches) : std::nullopt;
}

struct WakeUps {
    long long mainThread = 0;
    long long otherThreads = 0;
};

// What each thread did in between; a thread that began meanwhile counts from its start, one that
// ended is not counted.
WakeUps between(const std::map<std::string, long long>& before, const std::map<std::string, long long>& after,
                pid_t process) {
    WakeUps wakeUps;
    for (const auto& [thread, count] : after) {
        const auto earlier = before.find(thread);
        const long long added = count - (earlier == before.end() ? 0 : earlier->second);
        (thread == std::to_string(process) ? wakeUps.mainThread : wakeUps.otherThreads) += added;
    }
    return wakeUps;
}

void BM_IdleWakeUpsPerSecond(benchmark::State& state) {
    XvfbDesktop desktop;
    test::PrivateBus bus;
    testing::SandboxedApplication application(KESTRUNE_APPLICATION, desktop.display(), "kestrune-idle");
    double mainPerSecond = 0;
    double othersPerSecond = 0;
    for (auto _ : state) {
        if (auto started = application.start({"--autostart"}, bus.address()); !started) {
            state.SkipWithError("the application did not start");
            return;
        }
        std::this_thread::sleep_for(settleTime);
        const auto before = voluntarySwitches(application.process());
        std::this_thread::sleep_for(idleTime);
        const auto after = voluntarySwitches(application.process());
        if (!before || !after) {
            state.SkipWithError(("the application ended early:\n" + application.log()).c_str());
            return;
        }
        const double seconds = std::chrono::duration<double>(idleTime).count();
        const WakeUps idle = between(*before, *after, application.process());
        mainPerSecond = static_cast<double>(idle.mainThread) / seconds;
        othersPerSecond = static_cast<double>(idle.otherThreads) / seconds;
        ::kill(application.process(), SIGTERM);
        if (application.exitWithin(15s) != 0) {
            state.SkipWithError(("it did not end well on SIGTERM:\n" + application.log()).c_str());
            return;
        }
    }
    state.counters["wakeups_per_s"] = mainPerSecond + othersPerSecond;
    state.counters["main_thread_wakeups_per_s"] = mainPerSecond;
    state.counters["other_threads_wakeups_per_s"] = othersPerSecond;
}

BENCHMARK(BM_IdleWakeUpsPerSecond)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace kestrune
