/*
 * Formats a date's year, month and day into a file name, padding with zeros so that names of
 * four-digit years sort by date.
 */
#include "VeskUI/Settings/ConfigurationFileNaming.hpp"

#include <chrono>
#include <fmt/format.h>
#include <optional>

namespace kestrune {

std::string ConfigurationFileNaming::suggestedName(Instant date, const Calendar& calendar) {
    std::optional<CalendarDate> day = calendar.date(date);
    if (!day) {
        // Rounding down to whole days, not toward zero, keeps a time before 1970 on its own UTC
        // day.
        const std::chrono::year_month_day utcDay(std::chrono::floor<std::chrono::days>(date));
        day = CalendarDate{static_cast<int>(utcDay.year()), static_cast<int>(unsigned(utcDay.month())),
                           static_cast<int>(unsigned(utcDay.day()))};
    }
    // The product word is a name, never translated.
    return fmt::format("Kestrune-{:04}-{:02}-{:02}.json", day->year, day->month, day->day);
}

} // namespace kestrune
