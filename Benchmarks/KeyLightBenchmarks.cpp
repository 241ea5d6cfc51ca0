// The search for the next real change of key colours runs on every re-sync of the key lights. Two
// profiles with 16 bands each and 64 different edge times are the largest schedule a configuration
// holds; a forced scheme that never ends makes every one of the 200 candidates leave the colours as
// they are, the longest search there is. Target: under 1 ms.

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightResolver.hpp"

#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

const std::optional<std::string> editor = "com.example.editor";

struct Schedule {
    Configuration configuration;
    Uuid schemeID;
};

Schedule fullSchedule() {
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    const Uuid globalID = configuration.profiles.front().id;
    const AddedProfile app = addingAppProfile(configuration, {*editor, "Editor"}, ids);
    AddedKeyLightScheme day = addingKeyLightScheme(app.configuration, "Dia", ids);
    AddedKeyLightScheme night = addingKeyLightScheme(day.configuration, "Noite", ids);
    configuration =
        settingKeyLightSchemeColor(night.configuration, KeyColor::white, KeyControl::f1, night.schemeID);
    configuration = settingKeyLightSchemeColor(configuration, KeyColor::black, KeyControl::f2, day.schemeID);
    configuration = settingKeyColor(configuration, KeyColor::spotifyGreen, KeyControl::f3, globalID);
    const std::set<Weekday> everyDay(allCases<Weekday>().begin(), allCases<Weekday>().end());
    for (int hour = 0; hour < 16; ++hour) {
        const auto at = [hour](int minute) { return *ClockTime::fromHourMinute(hour, minute); };
        configuration =
            addingScheduleRule(configuration, {ids.next(), at(0), at(20), everyDay, day.schemeID}, globalID);
        configuration = addingScheduleRule(
            configuration, {ids.next(), at(30), at(50), everyDay, night.schemeID}, app.profileID);
    }
    configuration.keyColorsFollowApp = true;
    configuration.keyLightSchedulingEnabled = true;
    return {configuration, night.schemeID};
}

const Instant mondayMorning = std::chrono::sys_days{std::chrono::year{2026} / 1 / 5} + std::chrono::hours{7};

void NextEffectiveChangeUnderAForcedScheme(benchmark::State& state) {
    const Schedule schedule = fullSchedule();
    const ZonedCalendar calendar = *ZonedCalendar::named("Europe/Lisbon");
    const KeyLightManualOverride withoutEnd{schedule.schemeID, std::nullopt};
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyLightResolver::nextEffectiveChange(schedule.configuration, editor,
                                                                       mondayMorning, withoutEnd, calendar));
    }
}
BENCHMARK(NextEffectiveChangeUnderAForcedScheme)->Unit(benchmark::kMicrosecond);

void NextEffectiveChangeAtTheNextBand(benchmark::State& state) {
    const Schedule schedule = fullSchedule();
    const ZonedCalendar calendar = *ZonedCalendar::named("Europe/Lisbon");
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyLightResolver::nextEffectiveChange(
            schedule.configuration, editor, mondayMorning, std::nullopt, calendar));
    }
}
BENCHMARK(NextEffectiveChangeAtTheNextBand)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrune
