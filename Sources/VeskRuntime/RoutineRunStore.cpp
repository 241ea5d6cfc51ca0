/*
 * Records which routine runs; a start drops the last report, an end keeps it.
 */
#include "VeskRuntime/RoutineRunStore.hpp"

namespace kestrune {

void RoutineRunStore::setRunning(const std::optional<Uuid>& routineID) {
    runningRoutineID.set(routineID);
    if (routineID) {
        lastReport.set(std::nullopt);
    }
}

} // namespace kestrune
