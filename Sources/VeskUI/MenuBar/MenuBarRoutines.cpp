/*
 * Turns the routine list, the running identifier and the last report into a capped list and a
 * status for each row, using nothing but the values passed in. status() settles the kind once, and
 * detail() and tint() both switch on it, so a row's words and its colour tell the same story.
 */
#include "VeskUI/MenuBar/MenuBarRoutines.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"

#include <algorithm>

namespace kestrune {

MenuBarRoutinesLogic::Listing MenuBarRoutinesLogic::listing(std::span<const Routine> routines) {
    // Seven routines give 5 shown and 2 hidden, three give 3 and 0. Taking the smaller number
    // keeps the iterators inside the span and the subtraction from wrapping below zero.
    const std::size_t shown = std::min(routines.size(), shownCount);
    return {std::vector<Routine>(routines.begin(), routines.begin() + static_cast<std::ptrdiff_t>(shown)),
            static_cast<int>(routines.size() - shown)};
}

MenuBarRoutinesLogic::Status MenuBarRoutinesLogic::status(const Routine& routine,
                                                          const std::optional<Uuid>& runningID,
                                                          const std::optional<RoutineReport>& lastReport) {
    // An empty runningID equals no identifier. This test comes first, so the report of an earlier
    // run cannot hide the present one.
    if (runningID == routine.id) {
        return Status::running();
    }
    if (!runningID && lastReport && lastReport->routineID == routine.id) {
        // Cancellation is tested before failures: a run stopped after a step had failed shows as
        // cancelled.
        if (lastReport->wasCancelled) {
            return Status::cancelled();
        }
        return lastReport->failureCount() > 0 ? Status::failed() : Status::succeeded();
    }
    return Status::idle(static_cast<int>(routine.steps.size()));
}

std::string MenuBarRoutinesLogic::Status::detail() const {
    switch (kind_) {
    case Kind::idle:
        return steps_ == 1 ? L10n::tr(RoutinesStrings::oneStep)
                           : L10n::tr(RoutinesStrings::menuSteps, steps_);
    case Kind::running:
        return L10n::tr(RoutinesStrings::running);
    case Kind::succeeded:
        return L10n::tr(RoutinesStrings::menuSucceeded);
    case Kind::failed:
        return L10n::tr(RoutinesStrings::menuFailed);
    case Kind::cancelled:
        return L10n::tr(RoutinesStrings::menuCancelled);
    }
    return {};
}

ToneSource MenuBarRoutinesLogic::Status::tint() const {
    switch (kind_) {
    case Kind::idle:
        return Palette::textSecondary;
    case Kind::running:
        return Palette::accentBright;
    case Kind::succeeded:
        return Palette::positive;
    case Kind::failed:
        return Palette::danger;
    case Kind::cancelled:
        return Palette::warning;
    }
    return Palette::textSecondary;
}

} // namespace kestrune
