/*
 * Reduces the permission, pause and connection fields to the one state shown to the user. summary
 * asks missingPermissions, which reads each field through status.
 */
#include "VeskUI/Design/AppStatus.hpp"

namespace kestrune {

std::string_view title(AppPermission permission) {
    return permission == AppPermission::accessibility ? "Acessibilidade" : "Monitoramento de Entrada";
}

PermissionStatus AppStatus::status(AppPermission permission) const {
    // Every value but accessibility reads as input monitoring, so a further permission needs its
    // own branch here and in title.
    return permission == AppPermission::accessibility ? accessibility : inputMonitoring;
}

std::vector<AppPermission> AppStatus::missingPermissions() const {
    std::vector<AppPermission> missing;
    for (AppPermission permission : allCases<AppPermission>()) {
        if (status(permission) != PermissionStatus::granted) {
            missing.push_back(permission);
        }
    }
    return missing;
}

AppStatus::Summary AppStatus::summary() const {
    if (!missingPermissions().empty()) {
        return Summary::missingPermissions;
    }
    if (isPaused) {
        return Summary::paused;
    }
    // Reached only with both permissions granted and no pause.
    return isDeviceConnected ? Summary::active : Summary::deviceMissing;
}

} // namespace kestrune
