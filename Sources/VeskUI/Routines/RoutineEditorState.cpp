/*
 * Derives the whole state of the editor sheet from the draft, the stored routine, the running
 * identifier and the last report, and changes none of them. Testing builds on the saving rule, and
 * the move buttons on the draft's own move operation, so the sheet and the draft cannot disagree.
 */
#include "VeskUI/Routines/RoutineEditorState.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"

#include <algorithm>

namespace kestrune {

RoutineEditorState RoutineEditorState::of(const RoutineDraft& draft, const std::optional<Routine>& saved,
                                          const std::optional<Uuid>& runningID,
                                          const std::optional<RoutineReport>& lastReport) {
    RoutineEditorState state;
    // With no routine running the optional is empty and equals no identifier, so this is false.
    state.isRunningThis = runningID == draft.routineID();
    if (lastReport && lastReport->routineID == draft.routineID()) {
        state.report = lastReport;
    }
    state.canSave = draft.canSave();
    state.canTest = state.canSave && !runningID;
    state.showsDelete = !draft.isNew();
    state.canAddStep = draft.steps().size() < RoutineLimits::maxSteps;
    state.runsCommands = std::ranges::any_of(draft.steps(), [](const RoutineDraft::Step& step) {
        return step.step.kind() == RoutineStepKind::runCommand;
    });
    state.isNameInvalid = text::trimmedView(draft.name).empty();
    // The comparison uses the routine as it would be stored, so blank address lines or spaces
    // around the name do not count as changes by themselves.
    state.closingAsks = !saved || draft.routine() != *saved;
    state.policyExplained = draft.failurePolicy == RoutineFailurePolicy::keepGoing
                                ? RoutinesStrings::keepGoingExplained
                                : RoutinesStrings::stopExplained;
    int number = 0;
    for (const RoutineDraft::Step& step : draft.steps()) {
        // Each move is tried and compared with the draft: moves clamp at the ends, so the first
        // card's upward move and the last card's downward move change nothing.
        state.cards.push_back({.stepID = step.id,
                               .number = ++number,
                               .problem = draft.problem(step.id),
                               .canMoveUp = draft.moving(step.id, -1) != draft,
                               .canMoveDown = draft.moving(step.id, 1) != draft});
    }
    return state;
}

std::string RoutineEditorState::keptEmoji(std::string_view typed) {
    return text::characterPrefix(typed, emojiLength);
}

std::string RoutineEditorState::keptName(std::string_view typed) {
    // Reading the configuration back cuts a longer name, so the field never takes more.
    return text::characterPrefix(typed, RoutineLimits::maxNameLength);
}

} // namespace kestrune
