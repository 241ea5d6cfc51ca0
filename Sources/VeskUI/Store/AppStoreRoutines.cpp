/*
 * Passes each finished routine's report to the runtime's run records first, so cancelled and
 * successful runs are recorded too, then shows the summary of a failed one.
 */
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::routineDidFinish(const RoutineReport& report) {
    runtime_.routineRuns().finish(report);
    if (report.wasCancelled || report.failureCount() == 0) {
        return;
    }
    setFailureMessage(report.summary());
}

} // namespace kestrune
