#pragma once

// The design screens of the main window's header and of the menu-bar icon.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct HeaderSnapshots {
    // The header in its states, and the menu-bar icon's symbols side by side.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
