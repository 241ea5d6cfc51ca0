#pragma once

// Every design screen, in one fixed order: the list the snapshot tool selects from by name.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct SnapshotCatalog {
    // Made anew on every call; never sorted, and names are not checked for repeats.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
