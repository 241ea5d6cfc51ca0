/*
 * Translates the HID system's listen-access answer into a permission status and passes requests
 * straight through. Nothing is cached, so each status call asks again.
 */
#include "VeskDevice/InputMonitoringPermission.hpp"

namespace kestrune::InputMonitoringPermission {

PermissionStatus status(const HidSystem& system) {
    switch (system.checkListenAccess()) {
    case HidAccessAnswer::granted:
        return PermissionStatus::granted;
    case HidAccessAnswer::denied:
        return PermissionStatus::denied;
    default:
        return PermissionStatus::unknown;
    }
}

bool request(HidSystem& system) {
    return system.requestListenAccess();
}

} // namespace kestrune::InputMonitoringPermission
