/*
 * Joins the window to the running application and wires the areas' sub-stores together. A change
 * asked for by a sub-store comes back through the access it was given to apply, which passes it to
 * the runtime; the runtime's observable configuration then notifies the store, which repairs the
 * selection if its profile is gone. Installing a whole configuration takes a separate path that
 * also resets the selection and the start-up problem. The remaining methods bundle references and
 * callbacks for the views.
 */
#include "VeskUI/Store/AppStore.hpp"

#include "VeskPresets/FactoryPresets.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/UIStrings.hpp"

namespace kestrune {

// Members are initialised in the order the class declares them, whatever the order written here:
// the configuration comes before the selected profile read from it, and lights_ before keyLights_,
// which is given it. The two subscriptions come last, so they are also the first to be destroyed
// and cannot call into a store whose other members are gone.
AppStore::AppStore(AppRuntime& runtime, AppServices& services, UuidGenerator& ids, const InterfaceTime& time)
    : configuration(runtime.configuration().observed())
    , selectedProfileID(configuration.value().globalProfile().id)
    , status(runtime.status)
    , battery(runtime.battery)
    , frontmostApp(runtime.frontmostApp)
    , modeState(runtime.modeState)
    , failureNotice(runtime.failureNotice)
    , configurationProblem(runtime.configurationProblem)
    , restorableBackup(runtime.restorableBackup)
    , manualKeyLightOverride(runtime.manualKeyLightOverride)
    , runtime_(runtime)
    , services_(services)
    , time_(time)
    , lights_(services, time.mainLoop, time.clock)
    , keyLights_(configurationAccess(),
                 {selectedProfileID, lightsSection, lightSelection, mainArea, keyboardView}, runtime,
                 services, lights_, ids, {time.keyClock, time.calendar})
    , presets_(configurationAccess(), {selectedProfileID, selectedControl}, services, ids, failureNotice,
               FactoryPresets::shared)
    , settings_(configurationAccess(), services, failureNotice)
    , device_(configurationAccess(), runtime.lastActiveDevice, runtime.battery, services)
    , profiles_(configurationAccess(), {selectedProfileID, selectedControl}, runtime, services, ids)
    , routines_(configurationAccess(), services, runtime.routineRuns(), ids, failureNotice)
    , configurationFiles_(
          configuration,
          {.problem = configurationProblem,
           .restorableBackup = restorableBackup,
           .replace = [this](const Configuration& replacement) { replaceConfiguration(replacement); },
           .installImport = [this](const Configuration& imported) { installImport(imported); },
           .refreshRestorableBackup = [this] { runtime_.refreshRestorableBackup(); }},
          services, ids, {time.clock, time.calendar}, failureNotice)
    , selectionKeeper_(
          configuration.observe([this](const Configuration& current) { keepSelectionIn(current); }))
    , paintedProfileKeeper_(
          selectedProfileID.observe([this](const Uuid& id) { runtime_.paintedProfileID.set(id); })) {
    UIStrings::bootstrap();
    // The subscription reports only later changes, so the starting profile is handed over by hand,
    // before the writers of key colours are started.
    runtime_.paintedProfileID.set(selectedProfileID.value());
    // A window shown over a running application that has not started them yet (the design
    // fixtures) shows them running.
    runtime_.startKeyColorWriters();
}

AppStore::~AppStore() = default;

// Runs on each change of the configuration. If the selected profile was deleted, the global one
// takes its place, which also updates the painted profile through its subscription. The identifier
// is set first, so its observers can still see the old control at that moment.
void AppStore::keepSelectionIn(const Configuration& current) {
    if (current.profile(selectedProfileID.value()) == nullptr) {
        selectedProfileID.set(current.globalProfile().id);
        selectedControl.set(std::nullopt);
    }
}

// The callback captures the store, so whoever holds the access must not outlive it.
ConfigurationAccess AppStore::configurationAccess() {
    return {configuration, [this](const Change& change) { apply(change); }};
}

void AppStore::apply(const Change& change) {
    runtime_.applyConfiguration(change);
}

void AppStore::replaceConfiguration(const Configuration& replacement) {
    // The rest of the application is told only when the configuration really changed; the
    // selection is reset in either case.
    if (runtime_.configuration().replace(replacement)) {
        runtime_.configurationDidChange();
    }
    selectGlobalAfterReplacing(replacement);
}

void AppStore::installImport(const Configuration& installable) {
    if (runtime_.configuration().installImport(installable)) {
        runtime_.configurationDidChange();
    }
    selectGlobalAfterReplacing(installable);
}

// Goes further than keepSelectionIn: the global profile is selected even if the profile selected
// before also exists in the new configuration.
void AppStore::selectGlobalAfterReplacing(const Configuration& replacement) {
    selectedProfileID.set(replacement.globalProfile().id);
    selectedControl.set(std::nullopt);
    configurationProblem.set(std::nullopt);
    restorableBackup.set(std::nullopt);
}

std::optional<RGBColor> AppStore::selectedProfileAccent() const {
    // The profile is returned by value; binding the reference to its member keeps the whole
    // temporary alive until the function ends.
    const std::optional<ProfileStyle>& style = selectedProfile().style;
    if (!style) {
        return std::nullopt;
    }
    return style->accent;
}

void AppStore::presentHelp() {
    // Set before the window is brought forward, so that it comes up with the help already open.
    isHelpPresented.set(true);
    services_.showMainWindow();
}

OnboardingAccess AppStore::onboarding() {
    return {status, device_, settings_, time_.mainLoop};
}

SettingsAreaAccess AppStore::settingsArea() {
    return {.settings = settings_,
            .device = device_,
            .keyLights = keyLights_,
            .configurationFiles = configurationFiles_,
            .status = status,
            .navigation = navigation(),
            .mainLoop = time_.mainLoop,
            .clock = time_.clock};
}

// Its callbacks capture the store and must not be called after it is destroyed.
WindowNavigation AppStore::navigation() {
    return {.mainArea = mainArea,
            .settingsPage = settingsPage,
            .presentHelp = [this] { presentHelp(); },
            .openPresets =
                [this] {
                    // Cleared before the area changes, so that the presets never appear with the
                    // entry opened last time.
                    presets_.setSelectedEntryID(std::nullopt);
                    mainArea.set(MainArea::presets);
                }};
}

void AppStore::closePresets() {
    if (mainArea.value() == MainArea::presets) {
        mainArea.set(MainArea::keyboard);
    }
}

} // namespace kestrune
