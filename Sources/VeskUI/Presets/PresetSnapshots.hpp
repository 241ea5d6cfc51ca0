#pragma once

// The design screens of the presets area: the gallery of built-in presets, the own presets with the
// notice of an addition, a search narrowed by a tool, and the two empty states.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct PresetSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
