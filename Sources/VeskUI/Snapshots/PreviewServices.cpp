/*
 * Stands in for the application's services in design screens and tests, and supplies the sample
 * configuration, apps and lights they show. Queries answer from fields that a caller can set
 * beforehand, and many commands only record what was asked or count the calls. Nothing here
 * reaches a real keyboard or changes the desktop. Answers with a completion go through the main
 * loop; they can also be held back or delayed to show a state in between.
 */
#include "VeskUI/Snapshots/PreviewServices.hpp"

#include "Platform/Executors/Executor.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Session/Environment.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Presets/PresetStore.hpp"

#include <utility>

namespace kestrune {

namespace {

ServiceError noBackupAvailable() {
    return ServiceError{ConfigurationStoreError::noBackupAvailable().userMessage()};
}

// Uses random ids of its own because the constructor, which needs these configurations, is given
// no generator. Don't expect their ids to repeat between runs.
Configuration factoryConfiguration() {
    RandomUuidGenerator ids;
    return Configuration::factory(ids);
}

// The user's home folder; the root as the last resort, so that the sample never fails to build.
std::filesystem::path homeFolder() {
    const std::optional<UserFolders> folders = UserFolders::of(ProcessEnvironment());
    return folders ? folders->home : std::filesystem::path("/");
}

} // namespace

// The sample apps are function-local statics: built on first use and valid until the program ends,
// so callers may keep the reference.
const AppReference& SampleApps::slack() {
    static const AppReference app{"com.tinyspeck.slackmacgap", "Slack"};
    return app;
}

const AppReference& SampleApps::inkscape() {
    static const AppReference app{"org.inkscape.Inkscape", "Inkscape"};
    return app;
}

const AppReference& SampleApps::dolphin() {
    static const AppReference app{"org.kde.dolphin", "Dolphin"};
    return app;
}

const AppReference& SampleApps::firefox() {
    static const AppReference app{"firefox", "Firefox"};
    return app;
}

const AppReference& SampleApps::notes() {
    static const AppReference app{"com.apple.Notes", "Notas"};
    return app;
}

AppStatus allGoodAppStatus() {
    return AppStatus{.inputMonitoring = PermissionStatus::granted,
                     .accessibility = PermissionStatus::granted,
                     .isDeviceConnected = true,
                     .isPaused = false};
}

// The current settings and the remembered entry under 6 hold the same values, 7, 3 and 4. Change
// them together, or the sample would contradict itself.
KeyboardLightsState sampleKeyboardLightsState() {
    return KeyboardLightsState{
        .status = LightsStatus::connected(),
        .settings = LightsSettings{6, LightEffectSettings(7, 3, 4)},
        .remembered = {{1, LightEffectSettings(9, 0, 6)},
                       {2, LightEffectSettings(5, 2, 2)},
                       {3, LightEffectSettings(8, 3, 0)},
                       {6, LightEffectSettings(7, 3, 4)}},
    };
}

// Starts from the factory configuration and passes it through editing functions that return a
// changed copy, so each result must be assigned back or the edit is lost. Ids are drawn from `ids`
// along the way: the factory configuration, the two profiles, then the knob mode. With a generator
// that repeats its sequence, reordering these steps changes which id goes where.
Configuration sampleConfiguration(UuidGenerator& ids) {
    Configuration sample = Configuration::factory(ids);
    // The same identity as the first entry in the constructor's `devices`, so the configured
    // device counts among the connected ones.
    sample = settingDevice(sample, DeviceIdentity{0x3554, 0xFA09, "2.4G Wireless Receiver"});
    sample = settingOnboardingCompleted(sample, true);

    const Uuid global = sample.globalProfile().id;
    // Only these seven keys are set; F4, F6, F7, F10 and F11 keep what the factory configuration
    // gives them.
    const std::pair<KeyControl, Action> globalKeys[] = {
        {KeyControl::f1, Action::openApp(SampleApps::slack())},
        {KeyControl::f2, Action::openApp(SampleApps::notes())},
        {KeyControl::f3, Action::builtin(BuiltinAction::missionControl)},
        {KeyControl::f5, Action::shortcut({21, {Modifiers::command(), Modifiers::shift()}, "⌘⇧4"})},
        {KeyControl::f8, Action::runShortcut("Foco no trabalho")},
        {KeyControl::f9, Action::openPath((homeFolder() / "Downloads").string())},
        {KeyControl::f12, Action::builtin(BuiltinAction::lockScreen)},
    };
    for (const auto& [control, action] : globalKeys) {
        sample = settingAction(sample, action, control, global);
    }

    // The result carries both the new configuration and the new profile's id. The id is kept for
    // the edits below, while Firefox's profile stays as it was added.
    const AddedProfile design = addingAppProfile(sample, SampleApps::inkscape(), ids);
    // Continues from `design.configuration`, not from `sample`, which doesn't have Inkscape's
    // profile yet.
    sample = addingAppProfile(design.configuration, SampleApps::firefox(), ids).configuration;
    // F5 now differs by profile: the ⌘⇧4 shortcut in the global one and undo in Inkscape's.
    sample = settingAction(sample, Action::builtin(BuiltinAction::undo), KeyControl::f5, design.profileID);
    sample = settingAction(sample, Action::builtin(BuiltinAction::redo), KeyControl::f6, design.profileID);
    KnobMode zoom;
    zoom.id = ids.next();
    zoom.function = KnobFunction::of(KnobFunctionKind::zoom);
    zoom.sensitivity = 1.0;
    zoom.accelerates = true;
    std::optional<KnobRotation> rotation;
    // The zoom mode goes to Inkscape's profile only, as a fixed rotation with this single mode.
    rotation.emplace(KnobRotation::fixed(std::move(zoom)));
    return settingKnobRotation(sample, rotation, design.profileID);
}

// By default an import and a fresh start succeed with a factory configuration, while a restore
// fails because there is no backup. `lifetime_` holds a bare pointer to this object and so doesn't
// own it; it exists so that delayed answers can tell whether the services are still there.
PreviewServices::PreviewServices(Executor& mainLoop)
    : AppServices(mainLoop)
    , importResult(factoryConfiguration())
    , restoreResult(std::unexpected(noBackupAvailable()))
    , startOverResult(factoryConfiguration())
    , devices{DeviceSummary{0x3554, 0xFA09, "2.4G Wireless Receiver", "Vesk", "USB", true, true},
              DeviceSummary{0x046D, 0xC548, "USB Receiver", "Logitech", "USB", true, true}}
    , presetStore_(std::make_shared<InMemoryPresetStore>())
    , lifetime_(std::make_shared<PreviewServices*>(this)) {}

PreviewServices::~PreviewServices() = default;

// Keeps the whole history in order; the last entry is what keyColorsForKeyboard reads.
void PreviewServices::save(const Configuration& configuration) {
    savedConfigurations.push_back(configuration);
}

std::vector<AppReference> PreviewServices::installedApps() const {
    return {SampleApps::dolphin(), SampleApps::firefox(), SampleApps::inkscape(), SampleApps::notes(),
            SampleApps::slack()};
}

// The fixtures never ask the desktop: a render must not depend on what this machine has installed.
std::optional<IconImage> PreviewServices::iconForBundleID(std::string_view) const {
    return std::nullopt;
}

std::optional<IconImage> PreviewServices::iconForPath(const std::filesystem::path&) const {
    return std::nullopt;
}

// Answered through the main loop like a real lookup, so callers must cope with the list arriving
// by completion. "Foco no trabalho" is also the shortcut on F8 in the sample configuration.
void PreviewServices::availableShortcuts(Completion<std::optional<std::vector<std::string>>> done) {
    completeOnMainLoop(std::move(done), std::optional<std::vector<std::string>>(
                                            {"Foco no trabalho", "Nova nota rápida", "Timer de 25 min"}));
}

std::vector<DeviceSummary> PreviewServices::connectedDevices() const {
    return devices;
}

std::optional<DesktopKind> PreviewServices::desktop() const {
    return desktopKind;
}

ModifierSwapStatus PreviewServices::modifierSwapStatus(const DeviceIdentity&) const {
    return modifierSwap;
}

// Only noted down: no permission changes, so a test that wants one granted must set the status
// itself.
void PreviewServices::requestPermission(AppPermission permission) {
    requestedPermissions.push_back(permission);
}

void PreviewServices::openSystemSettings(AppPermission) {}

void PreviewServices::refreshStatus() {
    ++statusRefreshCount;
}

// Counts the request and returns no duration.
std::optional<std::chrono::nanoseconds> PreviewServices::refreshBattery() {
    ++batteryRefreshCount;
    return std::nullopt;
}

bool PreviewServices::isLaunchAtLoginEnabled() const {
    return launchAtLogin;
}

// With a failure set, the call returns it and leaves `launchAtLogin` as it was, so a later query
// still gives the old value.
PreviewServices::Result<void> PreviewServices::setLaunchAtLogin(bool enabled) {
    if (launchAtLoginFailure) {
        return std::unexpected(ServiceError{*launchAtLoginFailure});
    }
    launchAtLogin = enabled;
    return {};
}

// Records the wish without pausing anything; the same goes for setDeviceDetectionActive below.
void PreviewServices::setPaused(bool paused) {
    pausedValues.push_back(paused);
}

void PreviewServices::setDeviceDetectionActive(bool active) {
    detectionActiveValues.push_back(active);
}

bool PreviewServices::canReadBattery(const std::optional<DeviceIdentity>&) const {
    return batteryReadable;
}

// Reports success without writing a file, so the path may be one that doesn't exist.
PreviewServices::Result<void> PreviewServices::exportConfiguration(const Configuration&,
                                                                   const std::filesystem::path&) {
    return {};
}

// The path is ignored and the answer is whatever `importResult` holds.
PreviewServices::Result<Configuration> PreviewServices::importConfiguration(const std::filesystem::path&) {
    return importResult;
}

PreviewServices::Result<Configuration> PreviewServices::restoreConfigurationFromBackup() {
    return restoreResult;
}

// Independent of `restoreResult`: offering a backup here doesn't make the restore succeed, so a
// screen or test that needs both has to set both.
std::optional<RestorableBackup> PreviewServices::newestRestorableBackup() const {
    return restorableBackup;
}

PreviewServices::Result<Configuration> PreviewServices::startConfigurationFromScratch() {
    return startOverResult;
}

void PreviewServices::showMainWindow() {
    ++showMainWindowCount;
}

void PreviewServices::openURL(const std::string& address) {
    openedURLs.push_back(address);
}

void PreviewServices::quit() {
    ++quitCount;
}

std::shared_ptr<PresetStoring> PreviewServices::presetStorage() {
    return presetStore_;
}

// Only routines that count as started are recorded. A refusal is returned to the caller but leaves
// no trace in `startedRoutines`.
RoutineStartOutcome PreviewServices::runRoutine(const Routine& routine) {
    if (routineStartOutcome.isStarted()) {
        startedRoutines.push_back(routine);
    }
    return routineStartOutcome;
}

void PreviewServices::cancelRoutine() {
    ++routineStopCount;
}

bool PreviewServices::supportsLights() const {
    return lightsSupported;
}

// While reads are set to hang, the completion is stored and not called, which keeps the caller
// waiting. Writes through applyLights are still answered.
void PreviewServices::keyboardLightsState(Completion<KeyboardLightsState> done) {
    if (lightsReadsHang) {
        unansweredLightsReads_.push_back(std::move(done));
        return;
    }
    completeOnMainLoop(std::move(done), lights);
}

// The requested settings are recorded even when the write is set to fail. Either way `lights` is
// updated before the answer, so later reads see the same state as this completion.
void PreviewServices::applyLights(const LightsSettings& settings, Completion<KeyboardLightsState> done) {
    appliedLights.push_back(settings);
    if (lightsFailure) {
        lights = lights.withStatus(LightsStatus::failed(*lightsFailure));
    } else {
        lights = lights.applying(settings);
    }
    completeOnMainLoop(std::move(done), lights);
}

// Follows the last saved configuration, not the one a store was made with, so the list is empty
// until something has been saved.
std::vector<KeyLightAssignment> PreviewServices::keyColorsForKeyboard() const {
    if (savedConfigurations.empty()) {
        return {};
    }
    return KeyLightPlan::make(savedConfigurations.back()).assignments;
}

// The count is worked out when the answer is made. With a delay, a configuration saved in the
// meantime therefore changes the number reported.
void PreviewServices::applyKeyColorsToKeyboard(Completion<KeyLightApplyResult> done) {
    ++keyLightApplyCount;
    answerKeyColorWrite(std::move(done),
                        [this] { return static_cast<std::int64_t>(keyColorsForKeyboard().size()); });
}

void PreviewServices::applyKeyColors(const KeyLightPlan& plan, Completion<KeyLightApplyResult> done) {
    ++keyLightApplyCount;
    keyLightPlansWritten.push_back(plan);
    // Here the number is taken from the plan at once, so later saves don't affect it.
    answerKeyColorWrite(std::move(done),
                        [count = static_cast<std::int64_t>(plan.litKeyCount())] { return count; });
}

// Shared end of both key colour writes. A preset `keyLightOutcome` wins over the count, though
// `count` is called even then, because value_or evaluates its argument first. The outcome too is
// read when the answer is made, so it can still be changed during the delay.
void PreviewServices::answerKeyColorWrite(Completion<KeyLightApplyResult> done,
                                          std::function<std::int64_t()> count) {
    auto answer = [this, count = std::move(count)] {
        return keyLightOutcome.value_or(KeyLightApplyResult::Applied{count()});
    };
    // Without a delay the answer is made right now and only its delivery is left to the main loop.
    if (keyLightDelay <= std::chrono::nanoseconds::zero()) {
        completeOnMainLoop(std::move(done), answer());
        return;
    }
    // `answer` uses `this`, which may be gone when the delay ends. The weak pointer is checked
    // before `answer` is called; if the services no longer exist, `done` is not called at all.
    mainLoop().postAfter(keyLightDelay, [alive = std::weak_ptr(lifetime_), answer = std::move(answer),
                                         done = std::move(done)]() mutable {
        if (alive.lock()) {
            done(answer());
        }
    });
}

std::optional<PreviewServices::Time> PreviewServices::keyboardLastInputAt() const {
    return keyboardInputAt;
}

} // namespace kestrune
