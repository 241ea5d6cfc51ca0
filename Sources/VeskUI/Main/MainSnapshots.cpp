/*
 * Lists the design screens of the main window and builds each over a store of its own. screens()
 * pairs a name and a size with a builder; the helpers before it only make closures, so no store or
 * window exists until a builder is called with a context. MainSnapshots::window then prepares the
 * configuration, creates the store, applies the setting and puts the window on top.
 */
#include "VeskUI/Main/MainSnapshots.hpp"

#include "VeskUI/Main/MainWindowAreas.hpp"
#include "VeskUI/Main/MainWindowView.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"

#include <functional>

namespace kestrune {

namespace {

using StoreSetting = std::function<void(AppStore&)>;

constexpr QSize windowSize{1120, 860};
constexpr QSize minimumWindowSize{1040, 800};

// The window over a store of its own, in the row's state.
SnapshotScreen::Builder sampleWindow(AppStatus status, StoreSetting setting = {}) {
    // The empty edit is skipped in window, which leaves the sample configuration as it is.
    return MainSnapshots::window(status, {}, std::move(setting));
}

// The edit drops the sample it is handed and returns the factory configuration, made with the same
// id generator.
SnapshotScreen::Builder factoryWindow(AppStatus status) {
    return MainSnapshots::window(
        status, [](const Configuration&, UuidGenerator& ids) { return Configuration::factory(ids); }, {});
}

StoreSetting selectingControl(ControlID control) {
    // Captured by value, because the closure runs long after this call has returned.
    return [control](AppStore& store) { store.selectedControl.set(control); };
}

// The sample's profile of the design app, with the app in front.
void selectDesignApp(AppStore& store) {
    // When the configuration has no profile for that app, neither the selection nor the frontmost
    // app changes.
    if (const Profile* profile = store.configuration.value().profile(SampleApps::figma().bundleID)) {
        store.selectedProfileID.set(profile->id);
        store.frontmostApp.set(SampleApps::figma());
    }
}

StoreSetting battery(const SnapshotBattery& reading) {
    // The status is worked out when the setting runs, against the clock of the store it is applied
    // to, not while the list of screens is being put together.
    return [reading](AppStore& store) { store.battery.set(reading.status(store.clock())); };
}

} // namespace

SnapshotScreen::Builder MainSnapshots::window(AppStatus status, ConfigurationEdit edit,
                                              StoreSetting setting) {
    // Everything is captured by copy, so the builder outlives the arguments, and each call makes a
    // new configuration, store and window.
    return [=](SnapshotContext& context) -> SnapshotView {
        Configuration configuration = sampleConfiguration(context.ids);
        if (edit) {
            configuration = edit(configuration, context.ids);
        }
        // Shared because the returned view carries this pointer beside the window, which keeps the
        // store alive while the window shows it.
        auto preview = std::make_shared<PreviewAppStore>(
            PreviewAppStore::make(std::move(configuration), context.mainLoop, context.ids, status));
        AppStore& store = *preview->store;
        if (setting) {
            setting(store);
        }
        store.keyboardView.set(KeyboardView::functions);
        // The callback ignores its text and answers true at once, so a question asked through it
        // does not hold up the screen.
        return {preview, std::make_unique<MainWindowView>(
                             store, context.theme, [](std::string, auto answer) { answer(true); },
                             MainWindowAreas::shipped())};
    };
}

std::vector<SnapshotScreen> MainSnapshots::screens() {
    using Fixtures = SecondaryFixtures;
    const AppStatus active = allGoodAppStatus();
    std::vector<SnapshotScreen> screens{
        {"main-global", windowSize, sampleWindow(active)},
        {"main-knob-modes", windowSize, sampleWindow(active, selectingControl(ControlID::knobRotation()))},
        {"main-knob-press", windowSize,
         sampleWindow(active, selectingControl(ControlID::key(KeyControl::knobPress)))},
        {"main-profile-app", windowSize, sampleWindow(active, selectDesignApp)},
        {"main-profile-app-knob", windowSize,
         sampleWindow(active,
                      [](AppStore& store) {
                          // A screen takes a single setting, so the profile and the control are
                          // chosen together in one closure.
                          selectDesignApp(store);
                          store.selectedControl.set(ControlID::knobRotation());
                      })},
        {"main-paused", windowSize, sampleWindow(Fixtures::paused)},
        {"main-missing-permission", windowSize, sampleWindow(Fixtures::accessibilityMissing)},
        {"main-missing-permissions", windowSize, sampleWindow(Fixtures::bothMissing)},
        {"main-disconnected", windowSize, sampleWindow(Fixtures::disconnected)},
        {"main-failure", windowSize,
         sampleWindow(active,
                      [](AppStore& store) {
                          store.setFailureMessage("Não consegui importar esse arquivo de configuração.");
                      })},
        {"main-failure-lasting", windowSize,
         sampleWindow(
             active,
             [](AppStore& store) { store.reportLastingFailure(std::string(Fixtures::lastingFailure)); })},
        {"main-area-settings", windowSize,
         sampleWindow(active, [](AppStore& store) { store.mainArea.set(MainArea::settings); })},
        {"main-onboarding", windowSize, factoryWindow(active)},
    };
    // One screen per reading, told apart by its name as the suffix. The minimum-size screen below
    // takes the reading at index 1, so the list needs at least two entries and their order
    // matters.
    for (const SnapshotBattery& reading : Fixtures::batteries()) {
        screens.push_back({"main-battery-" + std::string(reading.name), windowSize,
                           sampleWindow(active, battery(reading))});
    }
    // The low reading.
    screens.push_back({"main-battery-minimum-size", minimumWindowSize,
                       sampleWindow(Fixtures::accessibilityMissing, battery(Fixtures::batteries()[1]))});
    return screens;
}

} // namespace kestrune
