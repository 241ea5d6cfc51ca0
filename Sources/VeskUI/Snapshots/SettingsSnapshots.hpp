#pragma once

// The design screens of the settings area: its three pages, a missing permission, a configuration
// file that could not be used (with and without a copy to restore) and the four battery readings.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct SettingsSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
