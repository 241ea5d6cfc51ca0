/*
 * Turns a run's report into display rows and maps each step status to its symbol, tone and word.
 * Rows carry only the status; its look is fetched separately through the table.
 */
#include "VeskUI/Routines/RoutineReportRows.hpp"

#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"

#include <array>

namespace kestrune {

namespace {

// Indexed by RoutineStepStatus.
const std::array<RoutineStatusLook, enumCount<RoutineStepStatus>> routineStatusLooks = {{
    {"checkmark.circle.fill", Palette::positive, RoutinesStrings::succeeded},
    {"xmark.octagon.fill", Palette::danger, RoutinesStrings::failed},
    {"minus.circle", Palette::textTertiary, RoutinesStrings::skipped},
    {"stop.circle.fill", Palette::warning, RoutinesStrings::cancelled},
}};

} // namespace

const RoutineStatusLook& RoutineStatusLook::of(RoutineStepStatus status) {
    // The status value is the index, so the table's rows must follow the order in which the
    // enumeration declares its statuses.
    return routineStatusLooks[static_cast<std::size_t>(status)];
}

std::vector<RoutineReportRow> RoutineReportRow::rows(const RoutineReport& report,
                                                     std::span<const RoutineStep> steps) {
    std::vector<RoutineReportRow> rows;
    // Outcomes and steps are paired by position. With four outcomes and three steps left in the
    // editor, rows 0 to 2 use the current summaries and row 3 falls back on the title recorded in
    // the outcome.
    for (std::size_t index = 0; index < report.outcomes.size(); ++index) {
        const RoutineStepOutcome& outcome = report.outcomes[index];
        rows.push_back(
            {.status = outcome.status,
             .line = index < steps.size() ? RoutineStepPresentation::summary(steps[index]) : outcome.title,
             .detail = outcome.detail,
             .output = outcome.output});
    }
    return rows;
}

} // namespace kestrune
