#include "VeskUI/MenuBar/MenuBarSnapshots.hpp"

#include "Platform/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskUI/MenuBar/MenuBarContentView.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"

#include <functional>

namespace kestrune {

namespace {

using namespace std::chrono_literals;

// A reading taken some time before the screen's moment.
struct MenuBarBattery {
    std::int64_t percent = 0;
    std::optional<bool> isCharging;
    std::chrono::seconds ago{0};
};

// What one panel shows: the state its store starts in.
struct MenuBarScene {
    AppStatus status = allGoodAppStatus();
    std::optional<MenuBarBattery> battery;
    std::function<void(AppStore&)> more = {};
};

// Figma in front with its fixed zoom knob, and two routines to run.
Configuration menuBarSample(UuidGenerator& ids) {
    Configuration sample = sampleConfiguration(ids);
    Routine focus{.id = ids.next(), .name = "Modo foco", .emoji = "🎧"};
    focus.steps.assign(3, RoutineStep::Wait{1});
    Routine deploy{.id = ids.next(), .name = "Publicar o site"};
    deploy.steps.assign(1, RoutineStep::Wait{1});
    sample = settingRoutine(sample, focus);
    return settingRoutine(sample, deploy);
}

SnapshotScreen::Builder menuBarPanel(MenuBarScene scene) {
    return [scene = std::move(scene)](SnapshotContext& context) -> SnapshotView {
        auto preview = std::make_shared<PreviewAppStore>(
            PreviewAppStore::make(menuBarSample(context.ids), context.mainLoop, context.ids, scene.status));
        AppStore& store = *preview->store;
        store.frontmostApp.set(SampleApps::figma());
        if (const std::optional<MenuBarBattery>& battery = scene.battery) {
            store.battery.set(KeyboardBatteryStatus::reading(
                {battery->percent, battery->isCharging, store.clock().wallNow() - battery->ago}));
        }
        if (scene.more) {
            scene.more(store);
        }
        return {preview, std::make_unique<MenuBarContentView>(store)};
    };
}

} // namespace

std::vector<SnapshotScreen> MenuBarSnapshots::screens() {
    const MenuBarBattery fresh{80, false, 5min};
    AppStatus paused = allGoodAppStatus();
    paused.isPaused = true;
    AppStatus missingPermission = allGoodAppStatus();
    missingPermission.inputMonitoring = PermissionStatus::denied;
    AppStatus deviceMissing = allGoodAppStatus();
    deviceMissing.isDeviceConnected = false;
    const auto screen = [](std::string name, int height, MenuBarScene scene) {
        return SnapshotScreen{std::move(name), QSize(MenuBarContentView::width, height),
                              menuBarPanel(std::move(scene))};
    };
    return {
        screen("menubar-active", 560, {.battery = fresh}),
        screen("menubar-paused", 620, {.status = paused, .battery = fresh}),
        screen("menubar-missing-permission", 620, {.status = missingPermission, .battery = fresh}),
        screen("menubar-device-missing", 560, {.status = deviceMissing, .battery = std::nullopt}),
        screen("menubar-lights-failure", 620,
               {.battery = fresh,
                .more =
                    [](AppStore& store) {
                        store.reportLastingFailure("Não consegui falar com as luzes do teclado");
                    }}),
        screen("menubar-config-problem", 620,
               {.battery = fresh,
                .more =
                    [](AppStore& store) {
                        store.configurationProblem.set(ConfigurationLoadProblem::Unreadable{"config.json"});
                    }}),
        screen("menubar-battery-ok", 560, {.battery = fresh}),
        screen("menubar-battery-low", 620, {.battery = MenuBarBattery{15, false, 2min}}),
        screen("menubar-battery-charging", 560, {.battery = MenuBarBattery{15, true, 0s}}),
        screen("menubar-battery-stale", 560, {.battery = MenuBarBattery{62, false, 40min}}),
    };
}

} // namespace kestrune
