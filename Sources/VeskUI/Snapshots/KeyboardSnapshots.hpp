#pragma once

// The design screens of the drawn keyboard: the stage in its functions view for all apps and for
// an app's profile, its lights view, knob dials of several cycles and the look miniatures, each at
// the main window's large and small key units.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct KeyboardSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
