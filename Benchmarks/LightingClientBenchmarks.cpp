// A whole block write through the live channel code against a simulated receiver that answers at
// once: the time beyond the protocol's own pauses is what the channel and the client cost.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <thread>

namespace kestrune {
namespace {

void BM_BlockWriteAgainstAnInstantReceiver(benchmark::State& state) {
    SimulatedReceiver simulated;
    SerialExecutor timers;
    const auto channel =
        HIDLightingTransport::open(DeviceIdentity{0x3554, 0xFA09, "Receiver"}, ReportIDFraming::included,
                                   HIDChannelEnvironment{.bus = &simulated, .timers = &timers})
            .value();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrune-bench-lighting";
    const LightingTiming timing;
    std::chrono::nanoseconds mandated{0};
    const LightingClient client(channel, LightingSnapshotStore(folder), std::nullopt, timing,
                                [&mandated](std::chrono::nanoseconds pause) {
                                    mandated += pause;
                                    std::this_thread::sleep_for(pause);
                                });
    int level = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        level = level == 8 ? 2 : 8;
        const auto result = client.setBrightness(Brightness::make(level).value());
        if (!result || result->wasUnchanged()) {
            state.SkipWithError("the block write failed");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const std::chrono::duration<double> pauses = mandated;
    // Target: at most 1.05 times the pauses the protocol asks for.
    state.counters["elapsed/mandated"] = elapsed.count() / pauses.count();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BlockWriteAgainstAnInstantReceiver)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace kestrune
