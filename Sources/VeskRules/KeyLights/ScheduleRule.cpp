#include "VeskRules/KeyLights/ScheduleRule.hpp"

#include "Platform/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

ScheduleRule ScheduleRule::decode(const JsonReader& reader) {
    ScheduleRule rule;
    rule.id = decodeUuid(reader.member("id"));
    rule.start = ClockTime::decode(reader.member("start"));
    rule.end = ClockTime::decode(reader.member("end"));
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
