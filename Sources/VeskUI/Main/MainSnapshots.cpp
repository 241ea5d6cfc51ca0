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
SnapshotScreen::Builder sampleWindow(AppStatus status, StoreSetting setting = {}) {
    return MainSnapshots::window(status, {}, std::move(setting));
}

SnapshotScreen::Builder factoryWindow(AppStatus status) {
    return MainSnapshots::window(
        status, [](const Configuration&, UuidGenerator& ids) { return Configuration::factory(ids); }, {});
}

StoreSetting selectingControl(ControlID control) {
    return [control](AppStore& store) { store.selectedControl.set(control); };
}

// The sample's profile of the design app, with the app in front.
void selectDesignApp(AppStore& store) {
    if (const Profile* profile = store.configuration.value().profile(SampleApps::figma().bundleID)) {
        store.selectedProfileID.set(profile->id);
        store.frontmostApp.set(SampleApps::figma());
    }
}

StoreSetting battery(std::int64_t percent, bool isCharging, std::chrono::seconds age = {}) {
    return [=](AppStore& store) {
        store.battery.set(
            KeyboardBatteryStatus::reading({percent, isCharging, store.clock().wallNow() - age}));
    };
}

} // namespace

SnapshotScreen::Builder MainSnapshots::window(AppStatus status, ConfigurationEdit edit,
                                              StoreSetting setting) {
    return [=](SnapshotContext& context) -> SnapshotView {
        Configuration configuration = sampleConfiguration(context.ids);
        if (edit) {
            configuration = edit(configuration, context.ids);
        }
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

std::vector<SnapshotScreen> MainSnapshots::screens() {
    const AppStatus active = allGoodAppStatus();
    return {
        {"main-global", windowSize, sampleWindow(active)},
        {"main-knob-modes", windowSize, sampleWindow(active, selectingControl(ControlID::knobRotation()))},
        {"main-knob-press", windowSize,
         sampleWindow(active, selectingControl(ControlID::key(KeyControl::knobPress)))},
        {"main-profile-app", windowSize, sampleWindow(active, selectDesignApp)},
        {"main-profile-app-knob", windowSize,
         sampleWindow(active,
                      [](AppStore& store) {
                          selectDesignApp(store);
                          store.selectedControl.set(ControlID::knobRotation());
                      })},
        {"main-paused", windowSize, sampleWindow(pausedStatus)},
        {"main-missing-permission", windowSize, sampleWindow(accessibilityMissing)},
        {"main-missing-permissions", windowSize, sampleWindow(bothMissing)},
        {"main-disconnected", windowSize, sampleWindow(disconnected)},
        {"main-failure", windowSize,
         sampleWindow(active,
                      [](AppStore& store) {
                          store.setFailureMessage("Não consegui importar esse arquivo de configuração.");
                      })},
        {"main-failure-lasting", windowSize,
         sampleWindow(
             active,
             [](AppStore& store) { store.reportLastingFailure(std::string(lastingLightingFailure)); })},
        {"main-area-settings", windowSize,
         sampleWindow(active, [](AppStore& store) { store.mainArea.set(MainArea::settings); })},
        {"main-onboarding", windowSize, factoryWindow(active)},
        {"main-battery-ok", windowSize, sampleWindow(active, battery(100, false))},
        {"main-battery-low", windowSize, sampleWindow(active, battery(15, false))},
        {"main-battery-charging", windowSize, sampleWindow(active, battery(63, true))},
        {"main-battery-stale", windowSize,
         sampleWindow(active, battery(60, false, std::chrono::seconds(2400)))},
        {"main-battery-minimum-size", minimumWindowSize,
         sampleWindow(accessibilityMissing, battery(15, false))},
    };
}

} // namespace kestrune
