#pragma once

// The one routine run as the interface sees it: which routine runs now, and the report of the run
// that finished last. It holds the services through which routines are started and cancelled, so
// whoever reads the run can also reach the runner. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Routines/RoutineReport.hpp"

#include <optional>

namespace kestrune {

class AppServices;

class RoutineRunStore {
public:
    explicit RoutineRunStore(AppServices& services)
        : services_(services) {}
    RoutineRunStore(const RoutineRunStore&) = delete;
    RoutineRunStore& operator=(const RoutineRunStore&) = delete;

    Observable<std::optional<Uuid>> runningRoutineID;
    // None before any run finished, and from the start of a run until it finishes.
    Observable<std::optional<RoutineReport>> lastReport;

    bool isRunning() const { return runningRoutineID.value().has_value(); }
    // A run that begins drops the previous report; the end of a run (none) keeps it.
    void setRunning(const std::optional<Uuid>& routineID);
    void finish(const RoutineReport& report) { lastReport.set(report); }

    AppServices& services() const { return services_; }

private:
    AppServices& services_;
};

} // namespace kestrune
