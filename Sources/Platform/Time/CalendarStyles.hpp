#pragma once

// Instants written in a locale's own date and time styles, beside the skeletons of `Calendar`.

#include "Platform/Time/Calendar.hpp"

#include <string>
#include <string_view>

namespace kestrune {

// How fully a date or a time of day is written, in the locale's own words ("Dec 16, 2026" is the
// medium date and "3:05 PM" the short time in "en_US").
enum class DateTimeStyle { shortForm, mediumForm };

// The instant as `locale` writes its date and its time of day in those styles, in the calendar's
// zone; empty when the locale's format cannot be built.
std::string formattedInStyles(const Calendar& calendar, Instant instant, DateTimeStyle dateStyle,
                              DateTimeStyle timeStyle, std::string_view locale);

} // namespace kestrune
