#pragma once

#include "Platform/EnumTable.hpp"
#include "VeskRules/PermissionStatus.hpp"

#include <string_view>
#include <vector>

namespace kestrune {

// The two permissions the application asks for at start, in this order.
KESTRUNE_ENUM(AppPermission, accessibility, inputMonitoring);

// The Portuguese name of a permission, the translation key.
std::string_view title(AppPermission permission);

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

    bool operator==(const AppStatus&) const = default;
};

} // namespace kestrune
