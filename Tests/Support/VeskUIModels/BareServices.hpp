/*
 * Implements the required operations of AppServices with as little behaviour as possible: commands
 * do nothing and record nothing, and queries answer empty, false or none. Only the list of
 * installed apps can be set by a test.
 */
#pragma once

#include "VeskUI/Services/AppServices.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// Only the operations without a default; everything else is what the boundary itself gives.
class BareServices : public AppServices {
public:
    using AppServices::AppServices;

    // Handed back by installedApps(); empty until a test fills it.
    std::vector<AppReference> apps;

    void save(const Configuration&) override {}
    std::vector<AppReference> installedApps() const override { return apps; }
    std::optional<IconImage> iconForBundleID(std::string_view) const override { return std::nullopt; }
    std::optional<IconImage> iconForPath(const std::filesystem::path&) const override { return std::nullopt; }
    // Calls `done` before returning, on the caller's own stack, so the caller must be ready for
    // its callback to run inside this call. The answer is an empty list, not none.
    void availableShortcuts(Completion<std::optional<std::vector<std::string>>> done) override {
        done(std::vector<std::string>{});
    }
    std::vector<DeviceSummary> connectedDevices() const override { return {}; }
    void requestPermission(AppPermission) override {}
    void openSystemSettings(AppPermission) override {}
    void refreshStatus() override {}
    bool isLaunchAtLoginEnabled() const override { return false; }
    Result<void> setLaunchAtLogin(bool) override { return {}; }
    void setPaused(bool) override {}
    void setDeviceDetectionActive(bool) override {}
    bool canReadBattery(const std::optional<DeviceIdentity>&) const override { return false; }
    Result<void> exportConfiguration(const Configuration&, const std::filesystem::path&) override {
        return {};
    }
    // There is no configuration to give back, so this fails, while exportConfiguration reports
    // success without writing a file.
    Result<Configuration> importConfiguration(const std::filesystem::path&) override {
        return std::unexpected(ServiceError{"x"});
    }
    void showMainWindow() override {}
    void quit() override {}
};

} // namespace kestrune
