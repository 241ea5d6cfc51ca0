#pragma once

// The design screen of the permissions' state badges and grant buttons.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct PermissionSnapshots {
    // Each permission with its badge and grant button, first with Accessibility denied and Input
    // Monitoring pending, then with Accessibility granted and Input Monitoring denied.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
