#include "VeskUI/Main/MainSnapshots.hpp"

#include "VeskUI/Main/MainWindowAreas.hpp"
#include "VeskUI/Main/MainWindowView.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"

#include <functional>

namespace kestrune {

namespace {

using enum PermissionStatus;
using StoreSetting = std::function<void(AppStore&)>;

constexpr QSize windowSize{1120, 860};
constexpr QSize minimumWindowSize{1040, 800};

const AppStatus pausedStatus{granted, granted, true, true};
const AppStatus accessibilityMissing{granted, denied, true, false};
const AppStatus bothMissing{denied, denied, true, false};
const AppStatus disconnected{granted, granted, false, false};

constexpr std::string_view lastingLightingFailure =
    "A gravação parou no meio: o envio do pacote 5 falhou. 4 de 10 pacotes já tinham sido aceitos, então o "
    "bloco pode ter ficado pela metade. Não tentei regravar o bloco de antes: o canal com o teclado travou "
    "ou "
    "foi fechado, e nada mais é enviado por ele.";

// The window over a store of its own, in the row's state.
SnapshotScreen::Builder window(AppStatus status, StoreSetting setting = {}, bool factory = false) {
    return [=](SnapshotContext& context) -> SnapshotView {
        Configuration configuration =
            factory ? Configuration::factory(context.ids) : sampleConfiguration(context.ids);
        auto preview = std::make_shared<PreviewAppStore>(
            PreviewAppStore::make(std::move(configuration), context.mainLoop, context.ids, status));
        AppStore& store = *preview->store;
        if (setting) {
            setting(store);
        }
        store.keyboardView.set(KeyboardView::functions);
        return {preview, std::make_unique<MainWindowView>(
                             store, context.theme, [](std::string, auto answer) { answer(true); },
                             MainWindowAreas::shipped())};
    };
}

StoreSetting battery(std::int64_t percent, bool isCharging, std::chrono::seconds age = {}) {
    return [=](AppStore& store) {
        store.battery.set(
            KeyboardBatteryStatus::reading({percent, isCharging, store.clock().wallNow() - age}));
    };
}

} // namespace

std::vector<SnapshotScreen> MainSnapshots::screens() {
    const AppStatus active = allGoodAppStatus();
    return {
        {"main-global", windowSize, window(active)},
        {"main-paused", windowSize, window(pausedStatus)},
        {"main-missing-permission", windowSize, window(accessibilityMissing)},
        {"main-missing-permissions", windowSize, window(bothMissing)},
        {"main-disconnected", windowSize, window(disconnected)},
        {"main-failure", windowSize,
         window(active,
                [](AppStore& store) {
                    store.setFailureMessage("Não consegui importar esse arquivo de configuração.");
                })},
        {"main-failure-lasting", windowSize,
         window(active,
                [](AppStore& store) { store.reportLastingFailure(std::string(lastingLightingFailure)); })},
        {"main-area-settings", windowSize,
         window(active, [](AppStore& store) { store.mainArea.set(MainArea::settings); })},
        {"main-onboarding", windowSize, window(active, {}, true)},
        {"main-battery-ok", windowSize, window(active, battery(100, false))},
        {"main-battery-low", windowSize, window(active, battery(15, false))},
        {"main-battery-charging", windowSize, window(active, battery(63, true))},
        {"main-battery-stale", windowSize, window(active, battery(60, false, std::chrono::seconds(2400)))},
        {"main-battery-minimum-size", minimumWindowSize, window(accessibilityMissing, battery(15, false))},
    };
}

} // namespace kestrune
