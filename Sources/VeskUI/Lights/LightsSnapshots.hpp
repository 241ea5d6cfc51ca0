#pragma once

// The design screens of the keyboard's lighting on the main window: the keyboard drawing that
// follows the keyboard's own lights, and moving effects frozen at chosen moments. Every screen
// freezes the simulated lights at one moment, so two renders draw the same frame.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct LightsSnapshots {
    static std::vector<SnapshotScreen> screens();
};

// Three effects, each at three moments: "main-luzes-movimento-<motion>-<moment in ms>ms".
struct SimulationMotionSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
