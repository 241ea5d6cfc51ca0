/*
 * Answers what the routine chooser asks without keeping any state: step counts are translated at
 * call time, and both draft makers take their identifiers from the caller's generator and mark the
 * draft as new.
 */
#include "VeskUI/Routines/RoutineChoices.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"

namespace kestrune {

std::string RoutineChoices::stepCount(std::size_t steps) {
    return steps == 1 ? L10n::tr(RoutinesStrings::oneStep)
                      : L10n::tr(RoutinesStrings::steps, static_cast<int>(steps));
}

bool RoutineChoices::canCreate(const Configuration& configuration) {
    return configuration.routines.size() < maxRoutines;
}

RoutineDraft RoutineChoices::blankDraft(UuidGenerator& ids) {
    // One identifier is drawn here for the routine itself; the draft then draws one per step, so
    // none for a blank one.
    const Routine blank{.id = ids.next(), .name = L10n::tr(RoutinesStrings::newRoutine)};
    return RoutineDraft(blank, true, ids);
}

RoutineDraft RoutineChoices::templateDraft(RoutineTemplate routineTemplate, UuidGenerator& ids) {
    return RoutineDraft(makeRoutine(routineTemplate, ids), true, ids);
}

std::string RoutineChoices::templateLabel(RoutineTemplate routineTemplate) {
    return std::string(emoji(routineTemplate)) + " " + title(routineTemplate);
}

} // namespace kestrune
