#pragma once

// The design screens of the knob editors: the knob-function picker on its own, for a search, for a
// fixed function and beside a cycle of modes.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct KnobPickerSnapshots {
    // The screens in their fixed order, built anew on every call.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
