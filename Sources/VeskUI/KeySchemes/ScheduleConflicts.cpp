/*
 * Joins the hours of the bands the timeline model reports as crossing into one translated
 * sentence; no crossing gives no sentence.
 */
#include "VeskUI/KeySchemes/ScheduleConflicts.hpp"

#include "VeskRules/KeyLights/ScheduleTimelineModel.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune::ScheduleConflicts {

std::optional<std::string> warning(const ScheduleRule& rule, std::span<const ScheduleRule> rules) {
    const std::vector<ScheduleRule> crossing = ScheduleTimelineModel::rulesCrossing(rule, rules);
    if (crossing.empty()) {
        return std::nullopt;
    }
    std::string bands;
    for (const ScheduleRule& other : crossing) {
        // The separator precedes each range but the first, so one crossing band shows no comma.
        bands += (bands.empty() ? "" : ", ") + L10n::tr("%@ a %@", other.start.text(), other.end.text());
    }
    return L10n::tr("Cruza com %@", bands);
}

} // namespace kestrune::ScheduleConflicts
