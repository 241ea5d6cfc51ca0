#pragma once

// The design screens of the secondary surfaces, in their fixed order: the onboarding, the settings
// area, the help and legal sheets, the tray panel, the knob and battery displays and the key guide,
// every one drawn as in the active window.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct SecondarySnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
