#pragma once

// The design screens of the routine editor's step cards: one card of each kind filled in, and one
// of each kind as it is added, lacking what it lacks, with a step dragged over one of them.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct RoutineSnapshots {
    // The screens in their fixed order, built anew on every call.
    static std::vector<SnapshotScreen> stepScreens();
};

} // namespace kestrune
