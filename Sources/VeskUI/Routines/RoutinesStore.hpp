#pragma once

// The routines area's operations: editing the configuration's routines, and running one of them
// through the running application's one routine run, which it also shows. A refusal becomes the
// window's passing notice. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskRuntime/RoutineRunStore.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"

#include <optional>
#include <string>

namespace kestrune {

class AppServices;
class UuidGenerator;

class RoutinesStore {
public:
    // Everything given outlives the store. New steps and routines take identifiers from `ids`.
    RoutinesStore(ConfigurationAccess configuration, AppServices& services, RoutineRunStore& runs,
                  UuidGenerator& ids, Observable<std::optional<FailureNotice>>& failureNotice);
    RoutinesStore(const RoutinesStore&) = delete;
    RoutinesStore& operator=(const RoutinesStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_.configuration; }
    AppServices& services() const { return services_; }
    RoutineRunStore& runs() const { return runs_; }
    UuidGenerator& identifiers() const { return ids_; }

    // One routine at a time; asking while another runs says which one does.
    void runRoutine(const Routine& routine);
    void runRoutine(const Uuid& routineID);
    void stopRoutine();
    // Replaces the routine with its identifier, or adds it while there are fewer than 50; true when
    // the configuration then holds the routine as given (a new one refused at 50 is not held).
    [[nodiscard]] bool saveRoutine(const Routine& routine);
    // Also removes the key actions that ran it.
    void removeRoutine(const Uuid& routineID);
    // Shows an editor's sentence, already in the user's language, as the passing notice.
    void reportFailure(const std::string& message);

private:
    ConfigurationAccess configuration_;
    AppServices& services_;
    RoutineRunStore& runs_;
    UuidGenerator& ids_;
    Observable<std::optional<FailureNotice>>& failureNotice_;
};

} // namespace kestrune
