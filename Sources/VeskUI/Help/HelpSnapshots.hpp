#pragma once

// The design screens of the help and legal sheets, and of the about card with its quit row.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct HelpSnapshots {
    // The screens in their fixed order, built anew on every call.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
