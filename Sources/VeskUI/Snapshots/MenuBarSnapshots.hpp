#pragma once

// The design screens of the tray panel: its states and its battery rows.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct MenuBarSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
