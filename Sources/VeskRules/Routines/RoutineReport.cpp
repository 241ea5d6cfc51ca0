/*
 * Turns the step outcomes of one run into a failure count, a success flag and one sentence for the
 * user. Results are worked out anew from the outcomes and the cancel flag at each call, so they
 * follow later changes to the report. Cancellation wins over failure: a stopped run reads as
 * stopped even if a step had failed.
 */
#include "VeskRules/Routines/RoutineReport.hpp"

#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>

namespace kestrune {

namespace {

bool hasFailed(const RoutineStepOutcome& outcome) {
    return outcome.status == RoutineStepStatus::failed;
}

// The detail and the end of the output, whichever are present (an empty one counts), joined by
// one blank.
std::string failureExtra(const RoutineStepOutcome& outcome) {
    std::string extra = outcome.detail.value_or("");
    if (outcome.output) {
        if (outcome.detail) {
            extra += ' ';
        }
        extra += characterSuffix(*outcome.output, RoutineReport::shownOutputLength);
    }
    return extra;
}

} // namespace

std::size_t RoutineReport::failureCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(outcomes, hasFailed));
}

bool RoutineReport::isSuccess() const {
    return !wasCancelled && failureCount() == 0;
}

std::string RoutineReport::summary() const {
    if (wasCancelled) {
        return L10n::tr("Rotina “%@” interrompida.", routineName);
    }
    const auto failed = std::ranges::find_if(outcomes, hasFailed);
    // Skipped and cancelled outcomes are not failures, so a run whose steps were all skipped still
    // reads as finished.
    if (failed == outcomes.end()) {
        return outcomes.empty() ? L10n::tr("A rotina “%@” não tem passos.", routineName)
                                : L10n::tr("Rotina “%@” concluída.", routineName);
    }
    // Steps are numbered from 1 for the reader: a failure at index 2 is shown as step 3.
    const std::size_t position = static_cast<std::size_t>(failed - outcomes.begin()) + 1;
    const std::string extra = failureExtra(*failed);
    const std::size_t failures = failureCount();
    if (failures == 1) {
        return L10n::tr("Rotina “%@”: o passo %d (%@) falhou. %@", routineName, position, failed->title,
                        extra);
    }
    return L10n::tr("Rotina “%@”: %d passos falharam. O primeiro foi o passo %d (%@). %@", routineName,
                    failures, position, failed->title, extra);
}

} // namespace kestrune
