#pragma once

// How the report of a run reads, row by row: each outcome's status symbol, colour and word, the
// line of its step as the editor holds the steps now (the outcome's own title beyond them), and its
// failure detail and command output.

#include "VeskRules/Routines/RoutineReport.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// How one status shows: its symbol in its colour, and the word it is read out as (a Portuguese source).
struct RoutineStatusLook {
    std::string_view symbolName;
    ToneSource tone;
    std::string_view word;

    static const RoutineStatusLook& of(RoutineStepStatus status);
};

struct RoutineReportRow {
    RoutineStepStatus status = RoutineStepStatus::succeeded;
    std::string line;
    std::optional<std::string> detail;
    std::optional<std::string> output;

    // One row per outcome, in the report's order; `steps` are the routine's steps now.
    static std::vector<RoutineReportRow> rows(const RoutineReport& report,
                                              std::span<const RoutineStep> steps);

    bool operator==(const RoutineReportRow&) const = default;
};

} // namespace kestrune
