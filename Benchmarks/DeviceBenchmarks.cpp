// One key value of the simulated receiver through the HID monitor to the handed-on event.

#include "AllocationCounter.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskDevice/HIDMonitor.hpp"

#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

// Each iteration is one press on the simulated board plus a drain of the main loop by hand, so the
// simulation's own work is part of the time.
void BM_HIDMonitorKeyValue(benchmark::State& state) {
    ManualExecutor mainLoop;
    SimulatedHidSystem system;
    SimulatedVeskKeyboard board(system, SimulatedVeskKeyboard::Link::receiver);
    board.plugIn();
    const auto identity = SimulatedVeskKeyboard::receiverIdentity;
    HIDMonitor monitor(
        HIDMonitor::Scope::device({identity.vendorID, identity.productID, "Vesk R38 Receiver"}),
        HIDMonitor::Reporting::keys, system, mainLoop, mainLoop.clock());
    std::int64_t handedOn = 0;
    // The added 1 keeps an event of value 0 in the sum: value 1 adds 2, value 0 adds 1.
    monitor.setOnEvent([&handedOn](const HIDInputEvent& event) { handedOn += event.value + 1; });
    if (!monitor.start()) {
        state.SkipWithError("the monitor did not start");
        // Leaves before the loop; the reporter in BenchmarkMain.cpp then names the error and the
        // run fails.
        return;
    }
    // Warm up, so that queues have reached their working size.
    for (int press = 0; press < 64; ++press) {
        board.press(SimulatedVeskKey::f5);
        mainLoop.runUntilIdle();
    }

    // The count covers the whole process, so it is read only after set-up and warm-up.
    const std::size_t allocationsBefore = bench::allocationCount();
    std::int64_t values = 0;
    for (auto _ : state) {
        board.press(SimulatedVeskKey::f5);
        mainLoop.runUntilIdle();
        ++values;
    }
    // Taken before the counter below is stored, since that insertion may allocate itself.
    const std::size_t allocations = bench::allocationCount() - allocationsBefore;

    benchmark::DoNotOptimize(handedOn);
    state.SetItemsProcessed(values);
    // Divided by the iterations: 500 allocations over 1000 presses give 0.5.
    state.counters["allocationsPerValue"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HIDMonitorKeyValue);

} // namespace
} // namespace kestrune
