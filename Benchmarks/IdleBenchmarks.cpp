// The real application left alone: started as at login (no window) on a desktop of its own (Xvfb
// with openbox), on the machine's own keyboard input as a user starts it, with a session bus of its
// own. Once it settled, it is left idle for 60 s and its wake-ups are counted: the voluntary context
// switches of all its threads (`/proc/<pid>/task/*/status`), per second. The status refresh ticks
// every 2 s by design (0.5 a second of the main loop's); what else wakes it is the figure to keep
// low (goal: under 0.2 a second).

#include "Support/DBusStandIn.hpp"
#include "Support/SandboxedApplication.hpp"
#include "Support/XvfbDesktop.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

constexpr auto settleTime = 10s;
constexpr auto idleTime = 60s;
// The coordinator's status refresh.
constexpr auto statusTick = 2s;

// Every voluntary context switch of the process's threads so far; none once it is gone.
std::optional<long long> voluntarySwitches(pid_t process) {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    long long total = 0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            constexpr std::string_view field = "voluntary_ctxt_switches:";
            if (line.starts_with(field)) {
                total += std::stoll(line.substr(field.size()));
                any = true;
            }
        }
    }
    return any && !error ? std::optional(total) : std::nullopt;
}

void BM_IdleWakeUpsPerSecond(benchmark::State& state) {
    XvfbDesktop desktop;
    test::PrivateBus bus;
    testing::SandboxedApplication application(KESTRUNE_APPLICATION, desktop.display(), "kestrune-idle");
    double perSecond = 0;
    for (auto _ : state) {
        if (auto started = application.start({"--autostart"}, bus.address()); !started) {
            state.SkipWithError("the application did not start");
            return;
        }
        std::this_thread::sleep_for(settleTime);
        const std::optional<long long> before = voluntarySwitches(application.process());
        std::this_thread::sleep_for(idleTime);
        const std::optional<long long> after = voluntarySwitches(application.process());
        if (!before || !after) {
            state.SkipWithError(("the application ended early:\n" + application.log()).c_str());
            return;
        }
        perSecond = static_cast<double>(*after - *before) / std::chrono::duration<double>(idleTime).count();
        ::kill(application.process(), SIGTERM);
        if (application.exitWithin(15s) != 0) {
            state.SkipWithError(("it did not end well on SIGTERM:\n" + application.log()).c_str());
            return;
        }
    }
    const double ticksPerSecond = 1.0 / std::chrono::duration<double>(statusTick).count();
    state.counters["wakeups_per_s"] = perSecond;
    state.counters["beyond_status_ticks_per_s"] = perSecond - ticksPerSecond;
}

BENCHMARK(BM_IdleWakeUpsPerSecond)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace kestrune
