// One key value, as the HID layer delivers it, through the input map and the remap engine to a
// performing seam that only counts.

#include "AllocationCounter.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskEngine/ActionExecuting.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskRules/InputMap.hpp"

#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

class CountingExecutor final : public ActionExecuting {
public:
    ActionResult perform(const Action& action, PhysicalInput, bool isDown) override {
        // A press adds 1 and a release 2, so a full press and release adds 3.
        edges += isDown ? 1 : 2;
        benchmark::DoNotOptimize(&action);
        return {};
    }
    ActionResult rotate(const KnobFunction&, bool, double steps) override {
        turned += steps;
        return {};
    }

    std::int64_t edges = 0;
    double turned = 0;
};

struct HidValue {
    HIDUsage usage;
    std::int64_t value;
};

// Four values take turns: F5 down, F5 up, knob clockwise on, then off. The main loop is never run
// here, so the figure holds only what happens within the call to the engine.
void BM_RemapEngineHidValue(benchmark::State& state) {
    ManualExecutor mainLoop;
    CountingExecutor executor;
    RemapEngine engine(executor, KnobModeState{}, mainLoop);
    SequenceUuidGenerator ids;
    ResolvedBindings bindings;
    bindings.keys[static_cast<std::size_t>(KeyControl::f5)].value =
        Action::shortcut(KeyCombo{8, Modifiers::command(), "⌘C"});
    bindings.rotation =
        Resolved<KnobRotation>{KnobRotation::factoryModes(ids), BindingSource::profile(ids.next())};
    engine.setBindings(bindings);
    // The two inputs that the values below deliver.
    engine.setManagedInputs({PhysicalInput::f5, PhysicalInput::knobClockwise});

    const InputMap& map = InputMap::factory();
    // Dereferenced unchecked: the factory map must have a usage for both inputs.
    const HidValue values[] = {{*map.usage(PhysicalInput::f5), 1},
                               {*map.usage(PhysicalInput::f5), 0},
                               {*map.usage(PhysicalInput::knobClockwise), 1},
                               {*map.usage(PhysicalInput::knobClockwise), 0}};
    std::chrono::nanoseconds time{};
    auto deliver = [&](const HidValue& hid) {
        // Made-up time, 7 ms on for each value and 28 ms for a round of four, so the engine sees
        // the same spacing however fast the machine runs the loop.
        time += std::chrono::milliseconds(7);
        // A usage that the map doesn't know is dropped before the engine.
        if (const std::optional<PhysicalInput> input = map.input(hid.usage)) {
            engine.handle(InputEvent{*input, hid.value != 0, time});
        }
    };
    // 64 values are 16 whole rounds, so the warm-up ends on a knob off value and the measured loop
    // starts again with F5 down.
    for (int warmUp = 0; warmUp < 64; ++warmUp) {
        deliver(values[warmUp % 4]);
    }

    const std::size_t allocationsBefore = bench::allocationCount();
    std::int64_t delivered = 0;
    for (auto _ : state) {
        deliver(values[delivered % 4]);
        ++delivered;
    }
    // Read before the counter is stored, so that its map entry isn't counted.
    const std::size_t allocations = bench::allocationCount() - allocationsBefore;

    benchmark::DoNotOptimize(executor.edges);
    benchmark::DoNotOptimize(executor.turned);
    state.SetItemsProcessed(delivered);
    // An average over single values, not rounds: one allocation in each round of four would read
    // as 0.25.
    state.counters["allocationsPerEvent"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RemapEngineHidValue);

} // namespace
} // namespace kestrune
