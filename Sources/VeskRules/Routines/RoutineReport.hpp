#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/Uuid.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// How one step of a run ended.
KESTRUNE_ENUM(RoutineStepStatus, succeeded, failed, skipped, cancelled);

struct RoutineStepOutcome {
    using Status = RoutineStepStatus;

    std::string title; // the step's kind title
    Status status = Status::succeeded;
    std::optional<std::string> detail; // the failure sentence or another detail
    std::optional<std::string> output; // what a command printed

    bool operator==(const RoutineStepOutcome&) const = default;
};

// The outcome of one run of a routine, one outcome per step in step order.
struct RoutineReport {
    // The tail of a failed step's output shown in the summary, in characters.
    static constexpr std::size_t shownOutputLength = 200;

    Uuid routineID;
    std::string routineName; // the display name at the time of the run
    std::vector<RoutineStepOutcome> outcomes;
    bool wasCancelled = false;

    // Failed outcomes; skipped and cancelled ones do not count.
    std::size_t failureCount() const;
    // Not cancelled and nothing failed; a run without steps is a success.
    bool isSuccess() const;
    // One sentence in the language in force: stopped, finished, without steps, or the first
    // failed step with its detail and the end of its output.
    std::string summary() const;

    bool operator==(const RoutineReport&) const = default;
};

} // namespace kestrune
