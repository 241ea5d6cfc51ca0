#pragma once

// The sentence a time band's row shows about the other bands of its profile that it crosses.

#include "VeskRules/KeyLights/ScheduleRule.hpp"

#include <optional>
#include <span>
#include <string>

namespace kestrune {

namespace ScheduleConflicts {

// "Cruza com 08:00 a 12:00, 22:00 a 06:00", translated, naming in list order the other valid bands
// that overlap the band on some weekday; none when it crosses nothing or is not valid itself.
std::optional<std::string> warning(const ScheduleRule& rule, std::span<const ScheduleRule> rules);

} // namespace ScheduleConflicts

} // namespace kestrune
