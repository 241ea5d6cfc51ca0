#pragma once

// The ready routines offered when the user creates one, besides an empty routine.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Routines/Routine.hpp"

#include <string>
#include <string_view>

namespace kestrune {

class UuidGenerator;

// In the order in which they are offered; identified by the raw value.
KESTRUNE_ENUM(RoutineTemplate, workMode, startOfDay, endOfDay);

// The name in the language in force.
std::string title(RoutineTemplate routineTemplate);
std::string_view emoji(RoutineTemplate routineTemplate);

// A new routine with a fresh identifier, named by the title in the language in force (the name
// then stays as it is), holding the template's steps with its example scripts in that language,
// and going on past a failed step.
Routine makeRoutine(RoutineTemplate routineTemplate, UuidGenerator& identifiers);

} // namespace kestrune
