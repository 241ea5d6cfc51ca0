#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

void RuntimeServices::installImportedConfiguration(const Configuration& configuration) {
    save(configuration);
}

RoutineStartOutcome RuntimeServices::runRoutine(const Routine&) {
    return RoutineStartOutcome::started();
}

void RuntimeServices::cancelRoutine() {}

} // namespace kestrune
