#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class JsonReader;

// What a run does after a failed step.
KESTRUNE_ENUM(RoutineFailurePolicy, stop, keepGoing);

// A named list of steps that a key or the menu runs in order.
struct Routine {
    static constexpr std::string_view symbolName = "play.circle"; // drawn for a routine without emoji

    Uuid id{};
    std::string name{}; // as typed; may be empty
    std::optional<std::string> emoji{};
    std::vector<RoutineStep> steps{};
    RoutineFailurePolicy failurePolicy = RoutineFailurePolicy::stop;

    // The trimmed name, or "Rotina sem nome" in the current language when nothing is left.
    std::string displayName() const;
    bool containsCommand() const;

    bool operator==(const Routine&) const = default;
};

Json encode(const Routine& routine);
// Steps of an unknown kind and steps beyond 50 are left out, and an unknown failure policy reads
// as `stop`, each with a sentence in the run's issue log; any other damage fails the routine.
Routine decodeRoutine(const JsonReader& reader);

} // namespace kestrune
