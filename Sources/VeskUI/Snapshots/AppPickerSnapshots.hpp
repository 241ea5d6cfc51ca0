#pragma once

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

// The list an app is picked from, as a new profile offers it.
struct AppPickerSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
