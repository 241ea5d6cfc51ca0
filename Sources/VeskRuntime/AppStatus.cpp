/*
 * Derives what the user is told from the raw permission, connection and pause fields, storing
 * nothing of its own. `status` maps a permission to its field, `missingPermissions` filters by it,
 * and `summary` builds on that list.
 */
#include "VeskRuntime/AppStatus.hpp"

#include <fmt/format.h>

namespace kestrune {

std::string_view title(AppPermission permission) {
    return permission == AppPermission::accessibility ? "Permissão para digitar" : "Permissão do receptor";
}

std::string_view symbolName(AppPermission permission) {
    return permission == AppPermission::accessibility ? "keyboard" : "cable.connector";
}

PermissionStatus AppStatus::status(AppPermission permission) const {
    return permission == AppPermission::accessibility ? accessibility : inputMonitoring;
}

std::vector<AppPermission> AppStatus::missingPermissions() const {
    std::vector<AppPermission> missing;
    for (AppPermission permission : allCases<AppPermission>()) {
        // Unknown counts as missing, so a fresh `AppStatus` lists both permissions.
        if (status(permission) != PermissionStatus::granted) {
            missing.push_back(permission);
        }
    }
    return missing;
}

AppStatus::Summary AppStatus::summary() const {
    // The order of the checks is the ranking: paused, disconnected and lacking a permission gives
    // `missingPermissions`; once that is granted, `paused`; once resumed, `deviceMissing`.
    if (!missingPermissions().empty()) {
        return Summary::missingPermissions;
    }
    if (isPaused) {
        return Summary::paused;
    }
    return isDeviceConnected ? Summary::active : Summary::deviceMissing;
}

std::optional<AppPermission> AppStatus::prerequisite(AppPermission permission) const {
    if (permission == AppPermission::inputMonitoring && accessibility != PermissionStatus::granted) {
        return AppPermission::accessibility;
    }
    return std::nullopt;
}

std::string DeviceSummary::id() const {
    // Vendor 0x10 with product 0x20 gives "16:32"; two units of the same model share an id.
    return fmt::format("{}:{}", vendorID, productID);
}

} // namespace kestrune
