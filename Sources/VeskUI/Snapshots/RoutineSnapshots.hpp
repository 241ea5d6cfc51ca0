#pragma once

// The design screens of routines: the editor sheet (an existing routine, one that runs commands, a
// new one with incomplete steps, and the report of a failed test run), the panel of a key that runs
// a routine and of one that does not, the tray's routines idle, running and after a failure, and the
// review of an imported file that carries routines; then the step cards, one of each kind filled in
// and one of each as it is added, with a step dragged over one of them.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct RoutineSnapshots {
    // The screens in their fixed order, built anew on every call.
    static std::vector<SnapshotScreen> screens();
    static std::vector<SnapshotScreen> stepScreens();

    // The sample configuration with four routines: the three templates, in their order and in the
    // language in force, then a coffee break that waits and opens the notes.
    static Configuration routineConfiguration(UuidGenerator& ids);
};

} // namespace kestrune
