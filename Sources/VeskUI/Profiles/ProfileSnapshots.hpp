#pragma once

// The design screens of the profiles' marks and of the profile bar's presets button.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct ProfileSnapshots {
    // Every kind of mark, not selected and selected at the chips' size and larger below; the
    // presets button at rest and under the pointer.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
