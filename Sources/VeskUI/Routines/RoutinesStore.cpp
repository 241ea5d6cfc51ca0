/*
 * Carries out the routine actions of the interface. Starting and stopping go through the services
 * held by the run store, saving and removing through the configuration access, and a start that
 * cannot happen is reported as a passing notice.
 */
#include "VeskUI/Routines/RoutinesStore.hpp"

#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Routines/RoutineText.hpp"
#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

RoutinesStore::RoutinesStore(ConfigurationAccess configuration, AppServices& services, RoutineRunStore& runs,
                             UuidGenerator& ids, Observable<std::optional<FailureNotice>>& failureNotice)
    : configuration_(std::move(configuration))
    , services_(services)
    , runs_(runs)
    , ids_(ids)
    , failureNotice_(failureNotice) {}

// The outcome names a running routine when this one could not start because of it; that name goes
// into the busy message.
void RoutinesStore::runRoutine(const Routine& routine) {
    const RoutineStartOutcome outcome = runs_.services().runRoutine(routine);
    if (const std::optional<std::string>& running = outcome.runningName()) {
        reportFailure(RoutineText::busy(*running));
    }
}

void RoutinesStore::runRoutine(const Uuid& routineID) {
    const Routine* found = routine(configuration().value(), routineID);
    if (found == nullptr) {
        reportFailure(RoutineText::notFound());
        return;
    }
    // A copy: running may call back and change the configuration it lives in.
    runRoutine(Routine(*found));
}

void RoutinesStore::stopRoutine() {
    runs_.services().cancelRoutine();
}

// Success is judged by reading the routine back after the change: false means it is not held, or
// is held in a form that differs from the one given.
bool RoutinesStore::saveRoutine(const Routine& routine) {
    configuration_.apply([&](const Configuration& current) { return settingRoutine(current, routine); });
    // Qualified because the parameter of the same name hides the lookup function.
    const Routine* held = kestrune::routine(configuration().value(), routine.id);
    return held != nullptr && *held == routine;
}

void RoutinesStore::removeRoutine(const Uuid& routineID) {
    configuration_.apply([&](const Configuration& current) { return removingRoutine(current, routineID); });
}

void RoutinesStore::reportFailure(const std::string& message) {
    failureNotice_.set(FailureNotice::passing(message));
}

} // namespace kestrune
