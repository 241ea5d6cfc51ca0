#pragma once

#include "Platform/Values/EnumTable.hpp"

#include <optional>

namespace kestrune {

// The days of the week, Monday first; stored by their case names.
KESTRUNE_ENUM(Weekday, monday, tuesday, wednesday, thursday, friday, saturday, sunday);

// The Gregorian weekday number: 1 is Sunday, 2 Monday … 7 Saturday.
constexpr int calendarNumber(Weekday day) {
    return day == Weekday::sunday ? 1 : static_cast<int>(day) + 2;
}

constexpr std::optional<Weekday> weekdayFromCalendarNumber(int number) {
    if (number < 1 || number > 7) {
        return std::nullopt;
    }
    return number == 1 ? Weekday::sunday : static_cast<Weekday>(number - 2);
}

// The day before in the weekly cycle: the day before Monday is Sunday.
constexpr Weekday previous(Weekday day) {
    return day == Weekday::monday ? Weekday::sunday : static_cast<Weekday>(static_cast<int>(day) - 1);
}

} // namespace kestrune
