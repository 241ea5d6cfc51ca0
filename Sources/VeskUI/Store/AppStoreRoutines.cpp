#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Routines/RoutineText.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::runRoutine(const Routine& routine) {
    const RoutineStartOutcome outcome = runtime_.routineRuns().services().runRoutine(routine);
    if (const std::optional<std::string>& running = outcome.runningName()) {
        setFailureMessage(RoutineText::busy(*running));
    }
}

void AppStore::runRoutine(const Uuid& routineID) {
    const Routine* found = routine(configuration.value(), routineID);
    if (found == nullptr) {
        setFailureMessage(RoutineText::notFound());
        return;
    }
    // A copy: running may call back into the store and change the configuration it lives in.
    runRoutine(Routine(*found));
}

void AppStore::stopRoutine() {
    runtime_.routineRuns().services().cancelRoutine();
}

bool AppStore::saveRoutine(const Routine& routine) {
    apply([&](const Configuration& current) { return settingRoutine(current, routine); });
    const Routine* held = kestrune::routine(configuration.value(), routine.id);
    return held != nullptr && *held == routine;
}

void AppStore::removeRoutine(const Uuid& routineID) {
    apply([&](const Configuration& current) { return removingRoutine(current, routineID); });
}

void AppStore::routineRunningDidChange(const std::optional<Uuid>& routineID) {
    runtime_.routineRuns().setRunning(routineID);
}

} // namespace kestrune
