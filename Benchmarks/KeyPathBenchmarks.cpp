// A key of the simulated keyboard to the shortcut it performs, through what the running application
// uses: the HID monitor on the HID service, the input map of the configuration, the bindings the
// profile resolver gave the remap engine, the action executor and the event poster, down to a sink
// that only counts what it is sent.

#include "AllocationCounter.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskEngine/DesktopOpener.hpp"
#include "VeskEngine/EventPoster.hpp"
#include "VeskEngine/ProcessCommandRunner.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

// The end of the route under test. Its answers raise no obstacle to posting: it may post, no
// modifier is held, no text is untypable and each call succeeds. Only `key` leaves a trace, which
// the benchmark checks afterwards.
class CountingSink final : public SyntheticInputSink {
public:
    bool mayPost() const override { return true; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return {}; }
    bool key(std::uint16_t keyCode, bool isDown) override {
        // A running sum, not a number of events: key code 0x0F adds 16 on its press and 15 on its
        // release. Only a change in it tells that keys arrived.
        keys += keyCode + (isDown ? 1 : 0);
        return true;
    }
    bool scroll(std::int32_t, std::int32_t) override { return true; }
    std::optional<char32_t> untypable(std::string_view) override { return std::nullopt; }
    bool text(std::string_view) override { return true; }

    std::int64_t keys = 0;
};

// `fromMonitor`: the key's value goes in at the HID service, else at the monitor's callback.
void keyToShortcut(benchmark::State& state, bool fromService) {
    // Declared first, so destroyed last: the opener, the command runner, the executor, the engine
    // and the monitor are all handed this loop.
    ManualExecutor mainLoop;
    SimulatedHidSystem hid;
    SimulatedVeskKeyboard keyboard(hid, SimulatedVeskKeyboard::Link::receiver);
    keyboard.plugIn();
    CountingSink sink;
    KeyCombinationPoster combinations(sink);
    EventPoster poster(combinations);
    DesktopOpener opener("/nonexistent/Shortcuts", UserFolders{.home = "/nonexistent"}, mainLoop);
    ProcessCommandRunner commands(ProcessCommandRunner::standardConfiguration(), mainLoop);
    SystemActionExecutor executor(poster, opener, commands, mainLoop, mainLoop.clock(), nullptr);
    RemapEngine engine(executor, KnobModeState{}, mainLoop);

    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    // The monitor's scope dereferences this optional further down, so it has to be set by then.
    configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
    const AddedProfile added =
        addingAppProfile(configuration, AppReference{"org.example.Editor", "Editor"}, ids);
    // The shortcut goes into the application's own profile, so the identifier resolved below must
    // be the one the profile was added with.
    configuration =
        settingAction(added.configuration, Action::shortcut(KeyCombo{0x0F, Modifiers::command(), "⌘R"}),
                      KeyControl::f5, added.profileID);
    const Profile active = ProfileResolver::activeProfile(configuration, "org.example.Editor");
    engine.setBindings(ProfileResolver::resolve(configuration, active.id));
    engine.setManagedInputs(ProfileResolver::managedInputs(configuration));

    // The coordinator's route: usage to input in the configuration's map, then the engine.
    const InputMap& map = configuration.inputMap;
    // Holds the engine and the map by reference, so both must outlive the monitor that calls it. A
    // usage the map doesn't know is dropped, and any value but zero counts as a press.
    auto route = [&](const HIDInputEvent& event) {
        if (const std::optional<PhysicalInput> input = map.input(event.usage)) {
            engine.handle(
                InputEvent{.input = *input, .isDown = event.value != 0, .timestamp = event.timestamp});
        }
    };
    HIDMonitor monitor(HIDMonitor::Scope::device(*configuration.device), HIDMonitor::Reporting::keys, hid,
                       mainLoop, mainLoop.clock());
    monitor.setOnEvent(route);
    if (!monitor.start()) {
        state.SkipWithError("the monitor did not start");
        return;
    }
    mainLoop.runUntilIdle();

    const HIDUsage f5 = *map.usage(PhysicalInput::f5);
    std::int64_t edges = 0;
    // One call is one edge, not a whole stroke: edge 0 presses, edge 1 releases, edge 2 presses
    // again.
    auto press = [&] {
        const bool down = edges % 2 == 0;
        if (fromService) {
            down ? keyboard.press(SimulatedVeskKey::f5) : keyboard.release(SimulatedVeskKey::f5);
            // Work queued on the loop is run here, so its cost falls within the edge that caused
            // it.
            mainLoop.runUntilIdle();
        } else {
            route(HIDInputEvent{
                .usage = f5, .value = down ? 1 : 0, .timestamp = std::chrono::nanoseconds(edges)});
        }
        ++edges;
    };
    // 64 is even, so the key is up again and the timed loop begins with a press. First-time
    // allocations fall before the count starts.
    for (int warmUp = 0; warmUp < 64; ++warmUp) {
        press();
    }
    // Read after the warm-up, so that only timed edges can satisfy the check below.
    const std::int64_t keysBefore = sink.keys;

    const std::size_t allocationsBefore = bench::allocationCount();
    const std::int64_t edgesBefore = edges;
    for (auto _ : state) {
        press();
    }
    // Taken before the counters are filled in, whose own allocations would otherwise be included.
    const std::size_t allocations = bench::allocationCount() - allocationsBefore;

    // Without this, a route that drops every event would pass as a very fast one.
    if (sink.keys == keysBefore) {
        state.SkipWithError("no shortcut was posted");
    }
    // Items are edges, so a full press and release counts as two.
    state.SetItemsProcessed(edges - edgesBefore);
    state.counters["allocationsPerEdge"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_KeyToShortcutFromTheHidService(benchmark::State& state) {
    keyToShortcut(state, true);
}
BENCHMARK(BM_KeyToShortcutFromTheHidService)->Repetitions(5)->ReportAggregatesOnly(true);

// The monitor is still built and started here, but the timed edges bypass it; the gap to the other
// benchmark is the cost of the steps before the callback.
void BM_KeyToShortcutFromTheMonitorsCallback(benchmark::State& state) {
    keyToShortcut(state, false);
}
BENCHMARK(BM_KeyToShortcutFromTheMonitorsCallback)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace kestrune
