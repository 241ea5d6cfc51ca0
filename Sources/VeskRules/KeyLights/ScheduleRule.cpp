/*
 * Decides whether a weekly band is in force, finds the next moment worth checking again, and
 * converts bands to and from JSON. Times are compared as minutes since midnight, with the start
 * included and the end excluded. The weekday test depends on whether the band runs past midnight,
 * because `days` names the days on which it begins.
 */
#include "VeskRules/KeyLights/ScheduleRule.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"

#include <nlohmann/json.hpp>
#include <vector>

namespace kestrune {

bool ScheduleRule::isActive(Instant instant, const Calendar& calendar) const {
    // Validity is tested first, so an invalid band costs no calendar reading.
    return isValid() && isActive(calendar.wallTime(instant));
}

bool ScheduleRule::isActive(const std::optional<WallTime>& wall) const {
    if (!isValid() || !wall || wall->hour < 0 || wall->hour > 23 || wall->minute < 0 || wall->minute > 59) {
        return false;
    }
    const auto day = weekdayFromCalendarNumber(wall->weekday);
    if (!day) {
        return false;
    }
    const int minute = wall->hour * 60 + wall->minute;
    const int first = start.minutesSinceMidnight();
    const int last = end.minutesSinceMidnight();
    if (last > first) {
        return minute >= first && minute < last && days.contains(*day);
    }
    // For a band from 22:00 to 06:00 on Mondays, `first` is 1320 and `last` is 360. Tuesday 05:59
    // is minute 359, below 360, and the day before is a Monday, so the band is in force. With an
    // end at midnight `last` is 0 and the second half never holds.
    return (minute >= first && days.contains(*day)) || (minute < last && days.contains(previous(*day)));
}

std::optional<Instant> ScheduleRule::nextChange(std::span<const ScheduleRule> rules, Instant after,
                                                const Calendar& calendar) {
    // Both ends of each valid band count, since a band can start or stop being in force at either.
    std::vector<int> edges;
    edges.reserve(rules.size() * 2);
    for (const ScheduleRule& rule : rules) {
        if (rule.isValid()) {
            edges.push_back(rule.start.minutesSinceMidnight());
            edges.push_back(rule.end.minutesSinceMidnight());
        }
    }
    return calendar.nextTime(after, edges);
}

ScheduleRule decodeScheduleRule(const JsonReader& reader) {
    ScheduleRule rule;
    rule.id = decodeUuid(reader.member("id"));
    rule.start = decodeClockTime(reader.member("start"));
    rule.end = decodeClockTime(reader.member("end"));
    rule.schemeID = decodeUuid(reader.member("schemeID"));

    const JsonReader days = reader.member("days");
    for (std::size_t index = 0; index < days.size(); ++index) {
        const std::string name = days.item(index).string();
        if (const auto day = fromRaw<Weekday>(name)) {
            rule.days.insert(*day);
        } else {
            DecodingIssueLog::record("Dia da semana desconhecido “" + name + "” numa faixa de horário.",
                                     reader);
        }
    }
    // This check must follow the loop: dropping unknown names can leave the set of days empty.
    if (!rule.isValid()) {
        reader.fail("A schedule band needs different start and end times and at least one day");
    }
    return rule;
}

Json encode(const ScheduleRule& rule) {
    Json days = Json::array();
    for (Weekday day : rule.days) { // the set's order is Monday first
        days.push_back(std::string(rawValue(day)));
    }
    return {
        {"id", rule.id.text()},    {"start", encode(rule.start)},      {"end", encode(rule.end)},
        {"days", std::move(days)}, {"schemeID", rule.schemeID.text()},
    };
}

} // namespace kestrune
