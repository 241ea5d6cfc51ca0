#pragma once

// The design screens of the help and legal sheets, and of the about card with its quit row.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct HelpSnapshots {
    // The help sheet closed and with a short and the longest answer open, then the legal notices;
    // built anew on every call.
    static std::vector<SnapshotScreen> screens();
    // The about card as the settings' general page places it.
    static std::vector<SnapshotScreen> aboutScreens();
};

} // namespace kestrune
