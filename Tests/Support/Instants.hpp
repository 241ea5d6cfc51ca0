#pragma once

// Instants written as UTC dates, so that a test states the zone offset it expects.

#include "Platform/Time/Calendar.hpp"

#include <chrono>

namespace kestrune::testing {

inline Instant utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} +
           hours{hour} + minutes{minute} + seconds{second};
}

// A calendar in a zone of the time-zone database; tests never use the machine's own zone.
inline ZonedCalendar zone(std::string_view name) {
    auto calendar = ZonedCalendar::named(name);
    if (!calendar) {
        throw std::runtime_error("unknown time zone");
    }
    return std::move(*calendar);
}

} // namespace kestrune::testing
