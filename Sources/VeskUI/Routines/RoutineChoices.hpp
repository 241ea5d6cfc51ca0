#pragma once

// What the key's routine chooser offers: each routine's step count, whether another routine still
// fits, and the drafts of a new routine, blank or from a template. Texts in the language in force.

#include "VeskRules/Routines/RoutineTemplate.hpp"
#include "VeskUI/Routines/RoutineDraft.hpp"

#include <cstddef>
#include <string>

namespace kestrune {

struct Configuration;
class UuidGenerator;

struct RoutineChoices {
    // "1 passo", else "%d passos" (none included).
    static std::string stepCount(std::size_t steps);
    // Fewer than the most routines a configuration keeps.
    static bool canCreate(const Configuration& configuration);
    // Named "Nova rotina" as translated now, with no emoji, no steps, stopping at a failure.
    static RoutineDraft blankDraft(UuidGenerator& ids);
    static RoutineDraft templateDraft(RoutineTemplate routineTemplate, UuidGenerator& ids);
    // The template's emoji, a space and its title.
    static std::string templateLabel(RoutineTemplate routineTemplate);
};

} // namespace kestrune
