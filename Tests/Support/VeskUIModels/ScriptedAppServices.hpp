/*
 * Stands in for the application's services in store tests. A test sets the answer fields before
 * acting, the store under test calls the overrides, and the test then reads the counters and lists
 * to see what was asked. Callbacks are handed to completeOnMainLoop instead of being called in
 * place. Some commands also change an answer, so later queries agree with them: launch at login
 * and the keyboard's lights behave this way. Battery, routine and backup calls return whatever was
 * scripted.
 */
#pragma once

// Services for store tests: answers set by the test, and a record of what the store asked for.

#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskUI/Design/MotionPreference.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class ScriptedAppServices : public AppServices {
public:
    using AppServices::AppServices;

    // Answers.
    std::vector<AppReference> apps;
    // None: the Shortcuts folder cannot be read.
    std::optional<std::vector<std::string>> shortcutNames = std::vector<std::string>{};
    // Returned for whichever device is asked about; the identity passed in is ignored.
    ModifierSwapStatus modifierSwap = ModifierSwapStatus::unknown;
    bool lightsSupported = false;
    bool launchAtLogin = false;
    // While set, setLaunchAtLogin fails with this error and `launchAtLogin` keeps its value.
    std::optional<ServiceError> launchAtLoginRefusal;
    // Starts as an error, so a test of a successful import has to put a configuration here first.
    Result<Configuration> imported = std::unexpected(ServiceError{});
    std::optional<ServiceError> exportRefusal;
    // Two layers: the outer optional says whether the test scripts the answer at all, the inner
    // Result whether that answer is a success or an error. Left empty, the base class answers.
    // `scratch` works the same way.
    std::optional<Result<Configuration>> restored;
    std::optional<Result<Configuration>> scratch;
    std::optional<RestorableBackup> newestBackup;
    RoutineStartOutcome routineOutcome = RoutineStartOutcome::started();
    // The own presets, read when a store is made.
    std::shared_ptr<InMemoryPresetStore> ownPresets = std::make_shared<InMemoryPresetStore>();
    // What the keyboard's lighting reads as; every write is taken.
    KeyboardLightsState lights = KeyboardLightsState::unavailable();
    // Returned by reference from motionPreference(), so that reference is good only as long as
    // these services live.
    FixedMotionPreference motion;
    // The icon file of each app that has one.
    std::map<std::string, std::filesystem::path, std::less<>> appIcons;

    // What was asked.
    std::vector<Configuration> saved;
    // Filled by installImportedConfiguration alone; importConfiguration only hands back `imported`
    // and leaves no trace here.
    std::vector<Configuration> installedImports;
    std::vector<bool> pausedCalls;
    std::vector<std::filesystem::path> exportedTo;
    std::vector<Routine> routinesRun;
    int statusRefreshes = 0;
    int appLoads = 0;
    int shortcutListings = 0;
    int shortcutsFolderOpenings = 0;
    // Mutable because the query that counts itself, modifierSwapStatus, is const.
    mutable int modifierSwapReads = 0;
    int batteryRefreshes = 0;
    // What `refreshBattery` answers: how long until a reading may be asked for.
    std::optional<std::chrono::nanoseconds> batteryWait;
    int routineCancels = 0;
    int quits = 0;
    int mainWindowShows = 0;
    std::vector<std::string> openedURLs;
    // Runs as the main window is asked for, to see what the store held then.
    std::function<void()> onShowMainWindow;

    void save(const Configuration& configuration) override { saved.push_back(configuration); }
    std::vector<AppReference> installedApps() const override { return apps; }
    // The map's std::less<> comparator lets find() take the string_view directly, without building
    // a std::string. An app with no entry has no icon.
    std::optional<IconImage> iconForBundleID(std::string_view bundleID) const override {
        const auto icon = appIcons.find(bundleID);
        return icon != appIcons.end() ? std::optional(IconImage{icon->second}) : std::nullopt;
    }
    std::optional<IconImage> iconForPath(const std::filesystem::path&) const override { return std::nullopt; }
    // The request is counted at once, but `done` goes through completeOnMainLoop, so a test can
    // see the count rise separately from the answer arriving.
    void loadInstalledApps(Completion<std::vector<AppReference>> done) override {
        ++appLoads;
        completeOnMainLoop(std::move(done), apps);
    }
    void openShortcutsFolder() override { ++shortcutsFolderOpenings; }
    void availableShortcuts(Completion<std::optional<std::vector<std::string>>> done) override {
        ++shortcutListings;
        completeOnMainLoop(std::move(done), shortcutNames);
    }
    ModifierSwapStatus modifierSwapStatus(const DeviceIdentity&) const override {
        ++modifierSwapReads;
        return modifierSwap;
    }
    std::vector<DeviceSummary> connectedDevices() const override { return {}; }
    void requestPermission(AppPermission) override {}
    void openSystemSettings(AppPermission) override {}
    void refreshStatus() override { ++statusRefreshes; }
    // Counts the call and returns `batteryWait` unchanged; no wait happens here, and none is
    // returned until a test sets one.
    std::optional<std::chrono::nanoseconds> refreshBattery() override {
        ++batteryRefreshes;
        return batteryWait;
    }
    bool isLaunchAtLoginEnabled() const override { return launchAtLogin; }
    // A refusal returns before the assignment, so isLaunchAtLoginEnabled keeps reporting the old
    // value after a failed change.
    Result<void> setLaunchAtLogin(bool enabled) override {
        if (launchAtLoginRefusal) {
            return std::unexpected(*launchAtLoginRefusal);
        }
        launchAtLogin = enabled;
        return {};
    }
    void setPaused(bool paused) override { pausedCalls.push_back(paused); }
    void setDeviceDetectionActive(bool) override {}
    bool supportsLights() const override { return lightsSupported; }
    bool canReadBattery(const std::optional<DeviceIdentity>&) const override { return false; }
    // The refusal is checked first, so `exportedTo` lists only the exports that were accepted. No
    // file is written, and the configuration itself is not kept.
    Result<void> exportConfiguration(const Configuration&, const std::filesystem::path& file) override {
        if (exportRefusal) {
            return std::unexpected(*exportRefusal);
        }
        exportedTo.push_back(file);
        return {};
    }
    Result<Configuration> importConfiguration(const std::filesystem::path&) override { return imported; }
    void installImportedConfiguration(const Configuration& configuration) override {
        installedImports.push_back(configuration);
    }
    // A scripted result is copied out and not used up, so repeated calls give the same answer.
    Result<Configuration> restoreConfigurationFromBackup() override {
        return restored ? *restored : AppServices::restoreConfigurationFromBackup();
    }
    std::optional<RestorableBackup> newestRestorableBackup() const override { return newestBackup; }
    Result<Configuration> startConfigurationFromScratch() override {
        return scratch ? *scratch : AppServices::startConfigurationFromScratch();
    }
    // The count goes up before the hook runs, so a hook that reads `mainWindowShows` during the
    // first call sees 1. The hook is optional: calling an empty std::function would throw.
    void showMainWindow() override {
        ++mainWindowShows;
        if (onShowMainWindow) {
            onShowMainWindow();
        }
    }
    void quit() override { ++quits; }
    void openURL(const std::string& address) override { openedURLs.push_back(address); }
    // The routine is recorded whatever the outcome, so `routinesRun` also holds those answered
    // with a refusal.
    RoutineStartOutcome runRoutine(const Routine& routine) override {
        routinesRun.push_back(routine);
        return routineOutcome;
    }
    void cancelRoutine() override { ++routineCancels; }
    // Hands out the shared object itself, not a copy: presets a test puts there beforehand are
    // what a store reads, and what a store writes there the test can read back.
    std::shared_ptr<PresetStoring> presetStorage() override { return ownPresets; }
    void keyboardLightsState(Completion<KeyboardLightsState> done) override {
        completeOnMainLoop(std::move(done), lights);
    }
    // Changes `lights` before answering, so the answer and a later keyboardLightsState both show
    // the new settings on top of the earlier state.
    void applyLights(const LightsSettings& settings, Completion<KeyboardLightsState> done) override {
        lights = lights.applying(settings);
        completeOnMainLoop(std::move(done), lights);
    }
    const MotionPreference& motionPreference() const override { return motion; }
};

} // namespace kestrune
