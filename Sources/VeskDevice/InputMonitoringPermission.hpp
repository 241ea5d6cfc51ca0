#pragma once

// The input-monitoring (listen) permission as the application reports it.

#include "Platform/Hid/HidSystem.hpp"
#include "VeskRules/PermissionStatus.hpp"

namespace kestrune::InputMonitoringPermission {

// Granted and denied as the service answers; any other answer is unknown.
PermissionStatus status(const HidSystem& system);
// Asks the user; the service's answer, unchanged.
bool request(HidSystem& system);

} // namespace kestrune::InputMonitoringPermission
