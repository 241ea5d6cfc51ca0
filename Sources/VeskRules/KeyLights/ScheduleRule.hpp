#pragma once

#include "Platform/Json.hpp"
#include "Platform/Uuid.hpp"
#include "VeskRules/KeyLights/ClockTime.hpp"
#include "VeskRules/KeyLights/Weekday.hpp"

#include <set>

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

    // Unknown day names are dropped with a sentence; a band that is not valid then fails.
    static ScheduleRule decode(const JsonReader& reader);

    bool operator==(const ScheduleRule&) const = default;
};

Json encode(const ScheduleRule& rule);

} // namespace kestrune
