#include "VeskUI/Snapshots/SecondaryFixtures.hpp"

#include "Platform/Clock.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

namespace kestrune {

namespace {

using namespace std::chrono_literals;

constexpr SnapshotBattery secondaryBatteries[] = {
    {"ok", 100, false, 0s},
    {"low", 15, false, 0s},
    {"charging", 63, true, 0s},
    {"stale", 60, false, 40min},
};

} // namespace

KeyboardBatteryStatus SnapshotBattery::status(const Clock& clock) const {
    return KeyboardBatteryStatus::reading({percent, isCharging, clock.wallNow() - age});
}

std::span<const SnapshotBattery> SecondaryFixtures::batteries() {
    return secondaryBatteries;
}

ActiveDevice SecondaryFixtures::receiver() {
    return {0x3554, 0xFA09, "2.4G Wireless Receiver"};
}

RestorableBackup SecondaryFixtures::sampleBackup() {
    return {std::chrono::system_clock::time_point(1'794'670'245s)};
}

PreviewAppStore SecondaryFixtures::sample(SnapshotContext& context, AppStatus status) {
    return PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids, status);
}

PreviewAppStore SecondaryFixtures::factory(SnapshotContext& context, AppStatus status) {
    return PreviewAppStore::make(Configuration::factory(context.ids), context.mainLoop, context.ids, status);
}

SecondaryFixtures::StoreMaking SecondaryFixtures::sampleWith(AppStatus status,
                                                             std::function<void(AppStore&)> change) {
    return [status, change = std::move(change)](SnapshotContext& context) {
        PreviewAppStore preview = sample(context, status);
        if (change) {
            change(*preview.store);
        }
        return preview;
    };
}

SecondaryFixtures::StoreMaking SecondaryFixtures::sampleWithBattery(SnapshotBattery battery) {
    return sampleWith(allGoodAppStatus(),
                      [battery](AppStore& store) { store.battery.set(battery.status(store.clock())); });
}

PreviewAppStore SecondaryFixtures::withConfigurationProblem(SnapshotContext& context,
                                                            ConfigurationLoadProblem problem,
                                                            std::optional<RestorableBackup> backup,
                                                            AppStatus status) {
    PreviewAppStore preview = sample(context, status);
    preview.store->configurationProblem.set(std::move(problem));
    preview.store->restorableBackup.set(backup);
    return preview;
}

PreviewAppStore SecondaryFixtures::firstRunWithDetectedDevice(SnapshotContext& context) {
    PreviewAppStore preview = factory(context, disconnected);
    preview.store->noteActivity(receiver());
    return preview;
}

} // namespace kestrune
