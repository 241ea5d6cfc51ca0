#pragma once

// The application's services: what the store reaches the system through. Most operations forward
// to a service of another module; those that change what the system does (saving, pausing, asking
// for a permission, a status refresh) end by asking the coordinator to reconfigure. An operation
// that needs the coordinator does nothing once it is gone.
//
// Main loop only.

#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskUI/AppServices.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class AppCoordinator;
class LightsBridge;

class LiveServices final : public AppServices {
public:
    // `lights` may be null (no lighting channel); it must outlive the services.
    LiveServices(Executor& mainLoop, ConfigurationStore configurationStore, LightsBridge* lights,
                 std::shared_ptr<FlagStore> preferences);

    // Set by the coordinator once it built the store; null again when it goes.
    void setCoordinator(AppCoordinator* coordinator) { coordinator_ = coordinator; }
    // What a battery refresh asks for; none reads nothing.
    void setBatteryRefresh(std::function<void()> refresh) { batteryRefresh_ = std::move(refresh); }

    void save(const Configuration& configuration) override;
    std::vector<AppReference> installedApps() const override;
    void loadInstalledApps(Completion<std::vector<AppReference>> done) override;
    std::optional<IconImage> iconForBundleID(std::string_view bundleID) const override;
    std::optional<IconImage> iconForPath(const std::filesystem::path& path) const override;
    void availableShortcuts(Completion<std::vector<std::string>> done) override;
    std::vector<DeviceSummary> connectedDevices() const override;
    void requestPermission(AppPermission permission) override;
    void openSystemSettings(AppPermission permission) override;
    void refreshStatus() override;
    bool isLaunchAtLoginEnabled() const override;
    Result<void> setLaunchAtLogin(bool enabled) override;
    void setPaused(bool paused) override;
    void setDeviceDetectionActive(bool active) override;
    void refreshBattery() override;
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
    std::shared_ptr<PresetStoring> presetStorage() override;
    RoutineStartOutcome runRoutine(const Routine& routine) override;
    void cancelRoutine() override;
    bool supportsLights() const override;
    std::optional<Time> keyboardLastInputAt() const override;
    std::shared_ptr<FlagStore> preferences() override { return preferences_; }

private:
    void reconfigure();

    AppCoordinator* coordinator_ = nullptr;
    ConfigurationStore configurationStore_;
    LightsBridge* lights_;
    std::shared_ptr<FlagStore> preferences_;
    std::optional<std::vector<AppReference>> cachedApps_;
    std::function<void()> batteryRefresh_;
};

} // namespace kestrune
