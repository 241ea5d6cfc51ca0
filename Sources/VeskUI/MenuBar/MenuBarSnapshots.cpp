/*
 * Builds the list of named panel screens for snapshots, each a size paired with a recipe that
 * makes the screen on demand. menuBarScreen() stores the status and an optional change; when a
 * SnapshotContext arrives, the recipe makes a new preview store, applies the change and only then
 * creates the panel over it. screens() writes out the status and failure cases by hand and adds
 * one screen for each battery sample.
 */
#include "VeskUI/MenuBar/MenuBarSnapshots.hpp"

#include "VeskUI/MenuBar/MenuBarContentView.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"

#include <functional>

namespace kestrune {

namespace {

using namespace std::chrono_literals;

// A reading taken some time before the screen's moment.
struct MenuBarBattery {
    // Ends the screen's name, so "ok" gives "menubar-battery-ok".
    std::string_view name;
    std::int64_t percent = 0;
    bool isCharging = false;
    std::chrono::seconds ago{0};
};

// Full, low, charging, and one read long enough ago to have gone stale.
constexpr MenuBarBattery menuBarBatteries[] = {
    {"ok", 100, false, 0s},
    {"low", 15, false, 0s},
    {"charging", 63, true, 0s},
    {"stale", 60, false, 40min},
};

// A lasting failure as long as they come, shown as it stands in every language.
constexpr std::string_view menuBarLongFailure =
    "A gravação parou no meio: o envio do pacote 5 falhou. 4 de 10 pacotes já tinham sido aceitos, "
    "então o bloco pode ter ficado pela metade. Não tentei regravar o bloco de antes: o canal com o "
    "teclado travou ou foi fechado, e nada mais é enviado por ele.";

// The sample configuration with the status given, then whatever the screen changes in its store.
SnapshotScreen menuBarScreen(std::string name, int height, AppStatus status,
                             std::function<void(AppStore&)> change = {}) {
    return {std::move(name), QSize(MenuBarContentView::width, height),
            [status, change = std::move(change)](SnapshotContext& context) -> SnapshotView {
                // The panel is built over a reference to this store, so the shared pointer is
                // returned along with the view to keep the store alive. Each call makes its own
                // store, and no screen sees another's changes.
                auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
                    sampleConfiguration(context.ids), context.mainLoop, context.ids, status));
                // Calling an empty std::function would throw, hence the test. The change runs
                // before the view exists, so the first build already shows it.
                if (change) {
                    change(*preview->store);
                }
                return {preview, std::make_unique<MenuBarContentView>(*preview->store)};
            }};
}

} // namespace

std::vector<SnapshotScreen> MenuBarSnapshots::screens() {
    AppStatus paused = allGoodAppStatus();
    paused.isPaused = true;
    AppStatus bothMissing = allGoodAppStatus();
    bothMissing.inputMonitoring = PermissionStatus::denied;
    bothMissing.accessibility = PermissionStatus::denied;
    AppStatus disconnected = allGoodAppStatus();
    disconnected.isDeviceConnected = false;

    std::vector<SnapshotScreen> screens{
        menuBarScreen("menubar-active", 246, allGoodAppStatus()),
        menuBarScreen("menubar-paused", 300, paused),
        menuBarScreen("menubar-missing-permission", 440, bothMissing),
        menuBarScreen("menubar-device-missing", 300, disconnected),
        menuBarScreen("menubar-lights-failure", 520, allGoodAppStatus(),
                      [](AppStore& store) { store.reportLastingFailure(std::string(menuBarLongFailure)); }),
        // The English title takes a third line.
        menuBarScreen("menubar-config-problem", 320, allGoodAppStatus(),
                      [](AppStore& store) {
                          store.configurationProblem.set(ConfigurationLoadProblem::Unreadable{"x"});
                      }),
    };
    for (const MenuBarBattery& battery : menuBarBatteries) {
        // The sample's name also picks the height: renaming "low" in the table would drop its
        // screen from 360 to 302.
        screens.push_back(menuBarScreen(
            "menubar-battery-" + std::string(battery.name), battery.name == "low" ? 360 : 302,
            allGoodAppStatus(), [battery](AppStore& store) {
                // The age is subtracted from the store's clock when the recipe runs, so the stale
                // reading is 40 minutes old whatever that clock says.
                store.battery.set(KeyboardBatteryStatus::reading(
                    {battery.percent, battery.isCharging, store.clock().wallNow() - battery.ago}));
            }));
    }
    return screens;
}

} // namespace kestrune
