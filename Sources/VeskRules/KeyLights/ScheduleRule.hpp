#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyLights/ClockTime.hpp"
#include "VeskRules/KeyLights/Weekday.hpp"

#include <optional>
#include <set>
#include <span>

namespace kestrune {

class JsonReader;

// One weekly time band of a profile: on these days, from `start` until `end`, the key colours follow
// one colour scheme. A band whose end comes before its start runs past midnight into the next day.
struct ScheduleRule {
    Uuid id{};
    ClockTime start = ClockTime::midnight();
    ClockTime end = ClockTime::midnight(); // the first minute after the band
    std::set<Weekday> days{};              // the days on which the band begins
    Uuid schemeID{};

    // Different start and end, and at least one day. Only valid bands are ever in force or read.
    bool isValid() const { return start != end && !days.empty(); }
    bool crossesMidnight() const { return end < start; }

    // Whether the band is in force at the instant, read in whole minutes of the calendar's wall
    // clock. Never when the calendar cannot tell the weekday, hour or minute.
    bool isActive(Instant instant, const Calendar& calendar) const;
    // The same for a wall time already read, so that one reading serves many bands.
    bool isActive(const std::optional<WallTime>& wall) const;

    // The next instant strictly after `after` at which the start or end time of any valid band comes
    // up, whatever the band's days; none when no band is valid. Bands in force may change there.
    static std::optional<Instant> nextChange(std::span<const ScheduleRule> rules, Instant after,
                                             const Calendar& calendar);

    bool operator==(const ScheduleRule&) const = default;
};

Json encode(const ScheduleRule& rule);
// Unknown day names are dropped with a sentence; a band that is not valid then fails.
ScheduleRule decodeScheduleRule(const JsonReader& reader);

} // namespace kestrune
