#pragma once

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

// The action picker of F5 in its characteristic states: long categories folded and unfolded, four
// searches and the row of recent actions.
struct ActionPickerSnapshots {
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
