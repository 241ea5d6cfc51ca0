#pragma once

// The in-memory services of the design screens and of the view tests, with the sample data that
// most screens start from. Nothing here touches files, the keyboard, the desktop or the network:
// every answer is a setting that a screen or a test may change before (or between) calls, and every
// call that would reach the system leaves a record to inspect afterwards. The application never
// links this: only the snapshot tool and the tests do.

#include "VeskUI/Services/AppServices.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class InMemoryPresetStore;
class UuidGenerator;

// The five apps the fixtures know, as installed apps and as the frontmost app.
struct SampleApps {
    static const AppReference& slack();
    static const AppReference& inkscape();
    static const AppReference& dolphin();
    static const AppReference& firefox();
    static const AppReference& notes();
};

// Both permissions granted, the keyboard connected, not paused.
AppStatus allGoodAppStatus();

// Connected, showing effect 6, with the values the keyboard keeps for effects 1, 2, 3 and 6.
KeyboardLightsState sampleKeyboardLightsState();

// The factory configuration for the keyboard's receiver, onboarding done, with a few global keys
// set (two apps, a built-in action, a key combination, a Shortcut, the Downloads folder, locking the
// screen) and two app profiles, Inkscape's with its own keys and knob. New identifiers come from
// `ids`, so two samples made from a random source are not equal.
Configuration sampleConfiguration(UuidGenerator& ids);

// Operations complete on the main loop given at construction, never inside the call. Main loop only.
class PreviewServices final : public AppServices {
public:
    explicit PreviewServices(Executor& mainLoop);
    ~PreviewServices() override;

    // What the operations answer.
    bool launchAtLogin = false;
    ModifierSwapStatus modifierSwap = ModifierSwapStatus::swapped;
    Result<Configuration> importResult;
    Result<Configuration> restoreResult;
    Result<Configuration> startOverResult;
    std::optional<RestorableBackup> restorableBackup;
    KeyboardLightsState lights = sampleKeyboardLightsState();
    // A lights write then fails with this sentence; the request is still recorded.
    std::optional<std::string> lightsFailure;
    // The keyboard never answers a read of its lighting.
    bool lightsReadsHang = false;
    RoutineStartOutcome routineStartOutcome = RoutineStartOutcome::started();
    // Both key-colour writes answer this when set, else what they applied.
    std::optional<KeyLightApplyResult> keyLightOutcome;
    // How long both key-colour writes take before they answer.
    std::chrono::nanoseconds keyLightDelay{0};
    std::optional<Time> keyboardInputAt;
    bool lightsSupported = true;
    // The connected devices: the keyboard's receiver and another maker's receiver.
    std::vector<DeviceSummary> devices;
    bool batteryReadable = true;
    // Opening at login is then refused with this sentence, and stays as it was.
    std::optional<std::string> launchAtLoginFailure;
    // The desktop whose gaps the views mark; none marks nothing.
    std::optional<DesktopKind> desktopKind;

    // What the operations left behind.
    std::vector<Configuration> savedConfigurations;
    std::vector<bool> pausedValues;
    std::vector<bool> detectionActiveValues;
    int batteryRefreshCount = 0;
    int statusRefreshCount = 0;
    int quitCount = 0;
    std::vector<AppPermission> requestedPermissions;
    int showMainWindowCount = 0;
    std::vector<std::string> openedURLs;
    std::vector<LightsSettings> appliedLights;
    std::vector<Routine> startedRoutines;
    int routineStopCount = 0;
    int keyLightApplyCount = 0;
    std::vector<KeyLightPlan> keyLightPlansWritten;

    // The one preset store of these services, the same on every `presetStorage()`.
    InMemoryPresetStore& presetStore() const { return *presetStore_; }

    void save(const Configuration& configuration) override;
    std::vector<AppReference> installedApps() const override;
    std::optional<IconImage> iconForBundleID(std::string_view bundleID) const override;
    std::optional<IconImage> iconForPath(const std::filesystem::path& path) const override;
    void availableShortcuts(Completion<std::optional<std::vector<std::string>>> done) override;
    std::vector<DeviceSummary> connectedDevices() const override;
    ModifierSwapStatus modifierSwapStatus(const DeviceIdentity& device) const override;
    std::optional<DesktopKind> desktop() const override;
    void requestPermission(AppPermission permission) override;
    void openSystemSettings(AppPermission permission) override;
    void refreshStatus() override;
    std::optional<std::chrono::nanoseconds> refreshBattery() override;
    bool isLaunchAtLoginEnabled() const override;
    Result<void> setLaunchAtLogin(bool enabled) override;
    void setPaused(bool paused) override;
    void setDeviceDetectionActive(bool active) override;
    bool canReadBattery(const std::optional<DeviceIdentity>& device) const override;
    Result<void> exportConfiguration(const Configuration& configuration,
                                     const std::filesystem::path& file) override;
    Result<Configuration> importConfiguration(const std::filesystem::path& file) override;
    Result<Configuration> restoreConfigurationFromBackup() override;
    std::optional<RestorableBackup> newestRestorableBackup() const override;
    Result<Configuration> startConfigurationFromScratch() override;
    void showMainWindow() override;
    void quit() override;
    void openURL(const std::string& address) override;
    std::shared_ptr<PresetStoring> presetStorage() override;
    RoutineStartOutcome runRoutine(const Routine& routine) override;
    void cancelRoutine() override;
    bool supportsLights() const override;
    void keyboardLightsState(Completion<KeyboardLightsState> done) override;
    void applyLights(const LightsSettings& settings, Completion<KeyboardLightsState> done) override;
    std::vector<KeyLightAssignment> keyColorsForKeyboard() const override;
    void applyKeyColorsToKeyboard(Completion<KeyLightApplyResult> done) override;
    void applyKeyColors(const KeyLightPlan& plan, Completion<KeyLightApplyResult> done) override;
    std::optional<Time> keyboardLastInputAt() const override;

private:
    // Answers a key-colour write once `keyLightDelay` has passed: the outcome when one is set, else
    // `applied` with the count that `count` gives then.
    void answerKeyColorWrite(Completion<KeyLightApplyResult> done, std::function<std::int64_t()> count);

    std::shared_ptr<InMemoryPresetStore> presetStore_;
    // The reads of a keyboard whose lighting never answers, held unanswered.
    std::vector<Completion<KeyboardLightsState>> unansweredLightsReads_;
    // Delayed answers are dropped once these services are gone.
    std::shared_ptr<PreviewServices*> lifetime_;
};

} // namespace kestrune
