#pragma once

// A time band's times in the row's time fields. The fields hold a time of day alone, written as
// `ClockTime::text` writes it, so no date and no time zone takes part: a change of zone leaves the
// stored minutes and the shown times alike.

#include "VeskRules/KeyLights/ClockTime.hpp"

#include <QTime>
#include <optional>

namespace kestrune::ScheduleTimeConversion {

// The fields' format, that of `ClockTime::text`.
inline constexpr const char* displayFormat = "HH:mm";

QTime time(ClockTime clockTime);
// None for a time the field cannot read.
std::optional<ClockTime> clockTime(const QTime& time);

} // namespace kestrune::ScheduleTimeConversion
