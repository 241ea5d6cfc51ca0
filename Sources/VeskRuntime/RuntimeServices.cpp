/*
 * Default answers for services that an implementation may leave out: nothing runs, nothing is
 * found and lights are unsupported. Only installing an import does real work, by going through the
 * `save` that a concrete class must supply.
 */
#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

void RuntimeServices::installImportedConfiguration(const Configuration& configuration) {
    save(configuration);
}

RoutineStartOutcome RuntimeServices::runRoutine(const Routine&) {
    return RoutineStartOutcome::started();
}

void RuntimeServices::cancelRoutine() {}

std::optional<std::string> RuntimeServices::installedAppName(std::string_view) const {
    return std::nullopt;
}

void RuntimeServices::setPaused(bool) {}

std::optional<RestorableBackup> RuntimeServices::newestRestorableBackup() const {
    return std::nullopt;
}

bool RuntimeServices::supportsLights() const {
    return false;
}

std::optional<RuntimeServices::Time> RuntimeServices::keyboardLastInputAt() const {
    return std::nullopt;
}

} // namespace kestrune
