#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/PermissionStatus.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The two permissions the application asks for at start, in this order.
KESTRUNE_ENUM(AppPermission, accessibility, inputMonitoring);

// The Portuguese name of a permission, the translation key.
std::string_view title(AppPermission permission);
std::string_view symbolName(AppPermission permission);

// The overall state shown to the user.
KESTRUNE_ENUM(AppStatusSummary, active, paused, missingPermissions, deviceMissing);

// Permissions, connection and pause in one value.
struct AppStatus {
    PermissionStatus inputMonitoring = PermissionStatus::unknown;
    PermissionStatus accessibility = PermissionStatus::unknown;
    bool isDeviceConnected = false;
    bool isPaused = false;

    using Summary = AppStatusSummary;

    PermissionStatus status(AppPermission permission) const;
    // Those not granted (denied and unknown alike), in permission order.
    std::vector<AppPermission> missingPermissions() const;
    // A missing permission outranks a pause, and a pause outranks a missing keyboard.
    Summary summary() const;
    // Accessibility, while it is not granted, for Input Monitoring; nothing otherwise.
    std::optional<AppPermission> prerequisite(AppPermission permission) const;

    bool operator==(const AppStatus&) const = default;
};

// One HID device offered for choice.
struct DeviceSummary {
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    std::string name;
    std::string manufacturer;
    std::string transport; // how it is connected, as the system names it
    bool isLikelyKeyboard = false;
    bool hasConsumerControl = false;

    // "vendor:product" in decimal.
    std::string id() const;
    DeviceIdentity identity() const { return {vendorID, productID, name}; }

    bool operator==(const DeviceSummary&) const = default;
};

// A HID device seen producing input while device detection runs.
struct ActiveDevice {
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    std::string name;

    bool operator==(const ActiveDevice&) const = default;
};

// The newest configuration backup that can be restored.
struct RestorableBackup {
    std::optional<std::chrono::system_clock::time_point> date;

    bool operator==(const RestorableBackup&) const = default;
};

} // namespace kestrune
