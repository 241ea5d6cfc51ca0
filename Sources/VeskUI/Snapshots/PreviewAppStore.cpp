/*
 * Assembles a complete application store for a render or a test, with time fixed at the snapshot
 * moment. Services come first, then the clocks, the runtime over them, and last the main store and
 * the tray panel's façade, which share that runtime.
 */
#include "VeskUI/Snapshots/PreviewAppStore.hpp"

namespace kestrune {

PreviewAppStore PreviewAppStore::make(Configuration configuration, Executor& mainLoop, UuidGenerator& ids,
                                      AppStatus status, std::shared_ptr<PreviewServices> services) {
    if (!services) {
        services = std::make_shared<PreviewServices>(mainLoop);
    }
    auto clock = std::make_unique<ManualClock>(ContinuousClock::time_point{}, SnapshotTime::moment());
    auto keyClock = std::make_unique<SnapshotKeyLightClock>(mainLoop, SnapshotTime::moment());
    auto runtime = std::make_unique<AppRuntime>(std::move(configuration), *services, *keyClock,
                                                SnapshotTime::calendar());
    // Set before the two stores are built, so both start from the wanted status.
    runtime->status.set(status);
    auto store = std::make_unique<AppStore>(
        *runtime, *services, ids, InterfaceTime{mainLoop, *clock, *keyClock, SnapshotTime::calendar()});
    store->frontmostApp.set(SampleApps::dolphin());
    // The help callback refers to the AppStore object on the heap, not to the local pointer, so it
    // stays valid when that pointer is moved into the result.
    auto menuBar = std::make_unique<MenuBarStore>(
        *runtime, *services, ids, InterfaceTime{mainLoop, *clock, *keyClock, SnapshotTime::calendar()},
        [&shown = *store] { shown.presentHelp(); });
    return {std::move(services), std::move(runtime), std::move(clock),
            std::move(keyClock), std::move(store),   std::move(menuBar)};
}

} // namespace kestrune
