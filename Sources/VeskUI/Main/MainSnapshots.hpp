#pragma once

// The design screens of the main window as a whole.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct MainSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
