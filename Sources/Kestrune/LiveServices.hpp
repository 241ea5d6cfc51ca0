#pragma once

// The application's services: what the running application and the window's store reach the
// system through; failures are told to the running application's notice. Most operations forward
// to a service of another module; those that change what the system does (saving, pausing, asking
// for a permission, a status refresh) end by asking the coordinator to reconfigure. An operation
// that needs the coordinator does nothing once it is gone.
//
// Main loop only.

#include "Platform/Executors/Executor.hpp"
#include "VeskContext/DesktopEntryIndex.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskUI/Design/MotionPreference.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class AppCoordinator;
class LightsBridge;
class LoginItemService;

class LiveServices final : public AppServices {
public:
    // The installed apps are those of `applicationFolders`. `lights` may be null (no lighting
    // channel), `loginItem` too (opening at login cannot be set); both must outlive the services.
    LiveServices(Executor& mainLoop, ConfigurationStore configurationStore,
                 std::vector<std::filesystem::path> applicationFolders, LightsBridge* lights,
                 std::shared_ptr<FlagStore> preferences, LoginItemService* loginItem = nullptr);

    // Set by the coordinator once it built the running application; null again when it goes.
    void setCoordinator(AppCoordinator* coordinator) { coordinator_ = coordinator; }

    // A save that fails is tried again after `saveRetryDelay` (and at the next edit, which saves
    // anew), until one succeeds; the notice says so while it fails.
    static constexpr std::chrono::seconds saveRetryDelay{5};
    void save(const Configuration& configuration) override;
    std::vector<AppReference> installedApps() const override;
    void loadInstalledApps(Completion<std::vector<AppReference>> done) override;
    std::optional<IconImage> iconForBundleID(std::string_view bundleID) const override;
    std::optional<std::string> installedAppName(std::string_view bundleID) const override;
    std::optional<IconImage> iconForPath(const std::filesystem::path& path) const override;
    void availableShortcuts(Completion<std::optional<std::vector<std::string>>> done) override;
    std::vector<DeviceSummary> connectedDevices() const override;
    ModifierSwapStatus modifierSwapStatus(const DeviceIdentity& device) const override;
    std::optional<DesktopKind> desktop() const override;
    void requestPermission(AppPermission permission) override;
    void openSystemSettings(AppPermission permission) override;
    void refreshStatus() override;
    bool isLaunchAtLoginEnabled() const override;
    Result<void> setLaunchAtLogin(bool enabled) override;
    void setPaused(bool paused) override;
    void setDeviceDetectionActive(bool active) override;
    std::optional<std::chrono::nanoseconds> refreshBattery() override;
    bool canReadBattery(const std::optional<DeviceIdentity>& device) const override;
    Result<void> exportConfiguration(const Configuration& configuration,
                                     const std::filesystem::path& file) override;
    Result<Configuration> importConfiguration(const std::filesystem::path& file) override;
    void installImportedConfiguration(const Configuration& configuration) override;
    Result<Configuration> restoreConfigurationFromBackup() override;
    std::optional<RestorableBackup> newestRestorableBackup() const override;
    Result<Configuration> startConfigurationFromScratch() override;
    void showMainWindow() override;
    void quit() override;
    void openURL(const std::string& address) override;
    void openShortcutsFolder() override;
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
    std::shared_ptr<FlagStore> preferences() override { return preferences_; }
    const MotionPreference& motionPreference() const override { return motion_; }

private:
    void reconfigure();
    // Writes `configuration`; a failure is said and a retry set up, a success ends the notice.
    void write(const Configuration& configuration);
    // The installed apps' desktop entries, read again when an app was installed or removed.
    const DesktopEntryIndex& entries() const;
    // The file of an icon the desktop names, remembered under `key` once found.
    std::optional<IconImage> iconFile(const std::string& key, std::string_view icon) const;
    // The folders icons are looked up in.
    const std::vector<std::filesystem::path>& iconFolders() const;
    // The plan a key-colour write sends now: the store's, or nothing once the coordinator is gone.
    KeyLightPlan explicitPlan() const;
    // An answer that the bridge gives on its own thread, handed to `done` on the main loop unless
    // these services are gone by then.
    template <class T> std::move_only_function<void(T)> answerOnMainLoop(Completion<T> done);

    AppCoordinator* coordinator_ = nullptr;
    ConfigurationStore configurationStore_;
    std::vector<std::filesystem::path> applicationFolders_;
    LightsBridge* lights_;
    std::shared_ptr<FlagStore> preferences_;
    LoginItemService* loginItem_;
    std::optional<std::vector<AppReference>> cachedApps_;
    mutable std::optional<DesktopEntryIndex> entries_;
    // Found when an icon is first looked up: the user's icon theme is read from the desktop's
    // settings, which the window's first frame does not wait for.
    mutable std::optional<std::vector<std::filesystem::path>> iconFolders_;
    // Icons found, under "bundle:" or "path:" and the app's ID or path; never trimmed.
    mutable std::map<std::string, IconImage, std::less<>> iconCache_;
    DesktopMotionPreference motion_;
    // The next try of a save that failed.
    TimerHandle saveRetry_;
    // What the notice says of the last save, while it failed.
    std::optional<std::string> saveFailure_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

} // namespace kestrune
