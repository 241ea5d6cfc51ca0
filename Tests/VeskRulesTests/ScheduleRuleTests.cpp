/*
 * Checks the time-of-day and weekday values that make up a schedule band, then the band itself:
 * its validity rule, its JSON form, whether it is in force at an instant and when a list of bands
 * next reaches an edge. The JSON tests build text with band(), decode it through a DecodeRun,
 * whose messages they also inspect, and compare the result or the thrown error. The activity tests
 * skip JSON: they build bands with rule() and pass isActive and nextChange an instant together
 * with the calendar that turns it into local time.
 */
#include "DecodingFixture.hpp"
#include "Support/Instants.hpp"
#include "VeskRules/KeyLights/ScheduleRule.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::DecodeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::utc;
using testing::zone;

constexpr const char* bandID = "6F1C2B8E-0D4A-4F7B-9C3E-1A2B3C4D5E6F";
constexpr const char* schemeIDText = "0A1B2C3D-4E5F-4061-8273-9485A6B7C8D9";

// Start, end and days are spliced in as raw JSON, so a caller brings its own quotes and brackets.
// That is what lets a test put a bare 540 where a string belongs, or a string where the day list
// belongs.
std::string band(std::string_view start, std::string_view end, std::string_view days) {
    return std::string(R"({"id": ")") + bandID + R"(", "start": )" + std::string(start) + R"(, "end": )" +
           std::string(end) + R"(, "days": )" + std::string(days) + R"(, "schemeID": ")" + schemeIDText +
           R"("})";
}

// The hour may have one or two digits, the minute needs exactly two, and whitespace is tolerated
// around the text but not inside it. So "7:05" gives 7 * 60 + 5 = 425, while "7:5", "007:05" and
// "7 :05" are refused. Signs and full-width digits are refused too.
TEST(ClockTime, ParsesHourAndMinute) {
    struct Case {
        const char* text;
        // Empty means the text must be refused; 0 is a real result, for "00:00".
        std::optional<int> minutes;
    };
    const Case cases[] = {
        {"7:05", 425},   {"07:05", 425}, {"09:30\n", 570}, {" 09:30 ", 570}, {"00:00", 0},
        {"23:59", 1439}, {"24:00", {}},  {"7:5", {}},      {"007:05", {}},   {"07:60", {}},
        {":30", {}},     {"07:", {}},    {"-1:00", {}},    {"12::30", {}},   {"07:05:00", {}},
        {"0705", {}},    {"", {}},       {"7 :05", {}},    {"+7:05", {}},    {"０７:０５", {}},
    };
    for (const Case& c : cases) {
        const auto time = ClockTime::fromText(c.text);
        EXPECT_EQ(time ? std::optional(time->minutesSinceMidnight()) : std::nullopt, c.minutes) << c.text;
    }
}

// The valid range is 0 to 1439. 1440 is refused rather than wrapped round to 00:00, and hour 24 is
// refused even with minute 0.
TEST(ClockTime, ConstructorsStayWithinOneDay) {
    EXPECT_EQ(ClockTime::fromMinutes(1439)->text(), "23:59");
    EXPECT_EQ(ClockTime::fromMinutes(1440), std::nullopt);
    EXPECT_EQ(ClockTime::fromMinutes(-1), std::nullopt);
    EXPECT_EQ(ClockTime::fromHourMinute(7, 5)->text(), "07:05");
    EXPECT_EQ(ClockTime::fromHourMinute(24, 0), std::nullopt);
    EXPECT_EQ(ClockTime::fromHourMinute(0, 60), std::nullopt);
    EXPECT_EQ(ClockTime::fromHourMinute(-1, 0), std::nullopt);
    EXPECT_EQ(ClockTime::midnight().text(), "00:00");
    const ClockTime time = *ClockTime::fromMinutes(425);
    EXPECT_EQ(time.hour(), 7);
    EXPECT_EQ(time.minute(), 5);
    EXPECT_LT(ClockTime::midnight(), time);
}

TEST(Weekday, CalendarNumbersAndCycle) {
    EXPECT_EQ(calendarNumber(Weekday::sunday), 1);
    EXPECT_EQ(calendarNumber(Weekday::monday), 2);
    EXPECT_EQ(calendarNumber(Weekday::saturday), 7);
    // Going to the number and back for each case catches two days that share a number, which the
    // three spot checks above could miss.
    for (Weekday day : allCases<Weekday>()) {
        EXPECT_EQ(weekdayFromCalendarNumber(calendarNumber(day)), day) << rawValue(day);
    }
    for (int number : {0, 8, -1}) {
        EXPECT_EQ(weekdayFromCalendarNumber(number), std::nullopt) << number;
    }
    // Monday is the day whose predecessor wraps round the end of the week; a band that runs from
    // Sunday night into Monday morning depends on it.
    EXPECT_EQ(previous(Weekday::monday), Weekday::sunday);
    EXPECT_EQ(previous(Weekday::sunday), Weekday::saturday);
    EXPECT_EQ(fromRaw<Weekday>("Monday"), std::nullopt);
}

// A band crosses midnight when its end is earlier in the day than its start, as 06:00 is against
// 22:00. An end of 00:00 counts as crossing as well.
TEST(ScheduleRule, ValidityAndMidnight) {
    ScheduleRule rule{.start = *ClockTime::fromText("22:00"),
                      .end = *ClockTime::fromText("06:00"),
                      .days = {Weekday::friday}};
    EXPECT_TRUE(rule.isValid());
    EXPECT_TRUE(rule.crossesMidnight());
    // Equal times are invalid; they do not stand for a full day.
    rule.end = rule.start;
    EXPECT_FALSE(rule.isValid());
    // This makes the times valid again, so the last check fails because of the empty day set
    // alone.
    rule.end = ClockTime::midnight();
    EXPECT_TRUE(rule.crossesMidnight());
    rule.days.clear();
    EXPECT_FALSE(rule.isValid());
}

// The input is deliberately untidy: a space and a one-digit hour in the start, and friday twice.
// Both are accepted without a message, and the set keeps one friday.
TEST(ScheduleRule, ReadsABandAndWritesItBack) {
    DecodeRun run(band(R"(" 9:30")", R"("17:00")", R"(["friday", "friday", "monday"])"));
    const ScheduleRule rule = decodeScheduleRule(run.reader());
    EXPECT_EQ(rule.id.text(), bandID);
    EXPECT_EQ(rule.schemeID.text(), schemeIDText);
    EXPECT_EQ(rule.start.minutesSinceMidnight(), 570);
    EXPECT_EQ(rule.end.text(), "17:00");
    EXPECT_EQ(rule.days, (std::set{Weekday::monday, Weekday::friday}));
    EXPECT_THAT(run.messages(), IsEmpty());

    const Json written = encode(rule);
    // Writing gives the normal form, not the text that was read: " 9:30" comes back as "09:30" and
    // the repeated day is gone. JSON arrays compare in order, so this also fixes monday before
    // friday.
    EXPECT_EQ(written, Json::parse(band(R"("09:30")", R"("17:00")", R"(["monday", "friday"])")));
    DecodeRun again(written.dump());
    EXPECT_EQ(decodeScheduleRule(again.reader()), rule);
}

TEST(ScheduleRule, DaysAreWrittenMondayFirst) {
    const ScheduleRule rule{.start = ClockTime::midnight(),
                            .end = *ClockTime::fromText("01:00"),
                            .days = {Weekday::sunday, Weekday::monday}};
    EXPECT_EQ(encode(rule)["days"], Json::parse(R"(["monday", "sunday"])"));
}

// Day names match by exact case, so "Monday" is as unknown as "funday". Each unknown name costs
// one message and is dropped; the band survives because "monday" is still there.
TEST(ScheduleRule, UnknownDaysAreDroppedWithASentence) {
    DecodeRun run(band(R"("09:00")", R"("17:00")", R"(["monday", "Monday", "funday"])"));
    EXPECT_EQ(decodeScheduleRule(run.reader()).days, std::set{Weekday::monday});
    EXPECT_THAT(run.messages(), ElementsAre("Dia da semana desconhecido “Monday” numa faixa de horário.",
                                            "Dia da semana desconhecido “funday” numa faixa de horário."));
}

// Three ways to end up with an invalid band: the only day is unknown and gets dropped, the list is
// empty from the start, or the times are equal. "09:00" and "9:00" count as equal because the
// comparison is made on parsed times.
TEST(ScheduleRule, BandThatCannotBeInForceIsUnreadable) {
    for (const std::string& text :
         {band(R"("09:00")", R"("17:00")", R"(["Monday"])"), band(R"("09:00")", R"("17:00")", "[]"),
          band(R"("09:00")", R"("9:00")", R"(["monday"])")}) {
        DecodeRun run(text);
        try {
            decodeScheduleRule(run.reader());
            // FAIL returns from the test instead of throwing, so the handler below sees only what
            // the decoder threw.
            FAIL() << text;
        } catch (const JsonDecodeError& error) {
            EXPECT_EQ(error.detail(),
                      "A schedule band needs different start and end times and at least one day");
        }
    }
}

// Unlike an unknown day name, a member of the wrong form loses the whole band. The error carries
// the path of the member and quotes the text it could not read.
TEST(ScheduleRule, MalformedMembersFailTheBand) {
    DecodeRun badTime(band(R"("9h")", R"("17:00")", R"(["monday"])"));
    try {
        decodeScheduleRule(badTime.reader());
        FAIL();
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.kind(), JsonDecodeError::Kind::dataCorrupted);
        EXPECT_EQ(error.path(), "start");
        EXPECT_EQ(error.detail(), "Expected a time as HH:mm, got 9h");
    }
    // In order: a number as a time, a number among the days, a string instead of the day list, and
    // an object without id and schemeID.
    for (const std::string& text :
         {band("540", R"("17:00")", R"(["monday"])"), band(R"("09:00")", R"("17:00")", R"(["monday", 2])"),
          band(R"("09:00")", R"("17:00")", R"("monday")"),
          std::string(R"({"start": "09:00", "end": "17:00", "days": ["monday"]})")}) {
        DecodeRun run(text);
        EXPECT_THROW(decodeScheduleRule(run.reader()), JsonDecodeError) << text;
    }
}

// The id and scheme keep their defaults, since the tests that use this look at times and days
// only. Both texts must parse, because the optionals are dereferenced unchecked.
ScheduleRule rule(std::string_view start, std::string_view end, std::set<Weekday> days) {
    return ScheduleRule{.start = *ClockTime::fromText(start), .end = *ClockTime::fromText(end), .days = days};
}

// A calendar that cannot read the wall clock.
class BlindCalendar final : public Calendar {
public:
    std::optional<WallTime> wallTime(Instant) const override { return std::nullopt; }
    std::optional<Instant> nextTime(Instant, std::span<const int>) const override { return std::nullopt; }
};

// In January Lisbon keeps UTC, so these instants read as written. 5 January 2026 is a Monday.
TEST(ScheduleRule, InForceFromStartUpToEndOnListedDaysAndIntoTheNextMorning) {
    // A band covers its start but not its end: mondayDay holds at 16:59:59 and is over at
    // 17:00:00.
    const ZonedCalendar lisbon = zone("Europe/Lisbon");
    struct Case {
        ScheduleRule band;
        Instant instant;
        bool active;
    };
    const ScheduleRule mondayDay = rule("09:00", "17:00", {Weekday::monday});
    // The listed day is the one on which the band starts. Saturday 05:59 is therefore inside this
    // band, and Friday 05:00 is not, as that morning would belong to Thursday.
    const ScheduleRule fridayNight = rule("22:00", "06:00", {Weekday::friday});
    // Monday 00:30 looks back to Sunday, which takes the step to the previous day across the
    // week's wrap.
    const ScheduleRule sundayLate = rule("23:00", "01:00", {Weekday::sunday});
    const ScheduleRule mondayToMidnight = rule("22:00", "00:00", {Weekday::monday});
    const Case cases[] = {
        {mondayDay, utc(2026, 1, 5, 9, 0), true},
        {mondayDay, utc(2026, 1, 5, 16, 59, 59), true},
        {mondayDay, utc(2026, 1, 5, 17, 0), false},
        {mondayDay, utc(2026, 1, 5, 8, 59, 59), false},
        {mondayDay, utc(2026, 1, 6, 10, 0), false},
        {fridayNight, utc(2026, 1, 9, 23, 0), true},
        {fridayNight, utc(2026, 1, 10, 5, 59), true},
        {fridayNight, utc(2026, 1, 10, 6, 0), false},
        {fridayNight, utc(2026, 1, 9, 5, 0), false},
        {fridayNight, utc(2026, 1, 9, 21, 59), false},
        {sundayLate, utc(2026, 1, 5, 0, 30), true},
        {mondayToMidnight, utc(2026, 1, 5, 23, 59), true},
        {mondayToMidnight, utc(2026, 1, 6, 0, 0), false},
        {rule("09:00", "09:00", {allCases<Weekday>().begin(), allCases<Weekday>().end()}),
         utc(2026, 1, 5, 9, 0), false},
        {rule("09:00", "17:00", {}), utc(2026, 1, 5, 10, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.band.isActive(c.instant, lisbon), c.active)
            << c.band.start.text() << "-" << c.band.end.text() << " at "
            << c.instant.time_since_epoch().count();
    }
    // Listing Thursday too turns Friday 05:00, false in the table, into true: it is now the
    // morning after a listed day.
    ScheduleRule fridayAndThursday = fridayNight;
    fridayAndThursday.days.insert(Weekday::thursday);
    EXPECT_TRUE(fridayAndThursday.isActive(utc(2026, 1, 9, 5, 0), lisbon));
    // Monday 10:00 lies inside the band, so only the missing wall time can make this false.
    EXPECT_FALSE(mondayDay.isActive(utc(2026, 1, 5, 10, 0), BlindCalendar()));
}

// A band stores plain times and days with no zone, so one instant can be inside it in one city and
// outside it in another.
TEST(ScheduleRule, ActivityFollowsTheCalendarsZone) {
    // 14:30 UTC on Monday 5 January is 09:30 in New York and 11:30 in São Paulo.
    const ScheduleRule morning = rule("09:00", "10:00", {Weekday::monday});
    EXPECT_TRUE(morning.isActive(utc(2026, 1, 5, 14, 30), zone("America/New_York")));
    EXPECT_FALSE(morning.isActive(utc(2026, 1, 5, 14, 30), zone("America/Sao_Paulo")));
}

TEST(ScheduleRule, NextChangeIsTheNextEdgeOfAnyValidBandWhateverItsDays) {
    const ZonedCalendar lisbon = zone("Europe/Lisbon");
    const std::vector<ScheduleRule> mondays = {rule("09:00", "17:00", {Weekday::monday})};
    // The answer lies strictly after the given instant: asked at 09:00, itself an edge, it gives
    // 17:00.
    EXPECT_EQ(ScheduleRule::nextChange(mondays, utc(2026, 1, 5, 9, 0), lisbon), utc(2026, 1, 5, 17, 0));
    // Tuesday is not listed, yet its 09:00 is the next edge.
    EXPECT_EQ(ScheduleRule::nextChange(mondays, utc(2026, 1, 5, 17, 0), lisbon), utc(2026, 1, 6, 9, 0));

    // The first band has equal times and the third has no days, so their edges at 10:00, 12:00 and
    // 13:00 do not count. Asked at 07:00, with 06:00 already past, the next edge left is 22:00, on
    // a Monday although that band lists Friday.
    const std::vector<ScheduleRule> mixed = {rule("10:00", "10:00", {Weekday::monday}),
                                             rule("22:00", "06:00", {Weekday::friday}),
                                             rule("12:00", "13:00", {})};
    EXPECT_EQ(ScheduleRule::nextChange(mixed, utc(2026, 1, 5, 7, 0), lisbon), utc(2026, 1, 5, 22, 0));
    EXPECT_EQ(ScheduleRule::nextChange({}, utc(2026, 1, 5), lisbon), std::nullopt);
    // first(1) leaves just the invalid band in view, which gives the same answer as an empty list.
    EXPECT_EQ(ScheduleRule::nextChange(std::span(mixed).first(1), utc(2026, 1, 5), lisbon), std::nullopt);
}

TEST(ScheduleRule, NextChangeOverAClockChange) {
    // New York skips 02:00-03:00 on 8 March 2026: a band edge at 02:30 comes at 03:00 EDT.
    const std::vector<ScheduleRule> night = {rule("02:30", "05:00", {Weekday::sunday})};
    // 05:00 UTC is midnight EST on that day, and 03:00 EDT is four hours behind UTC, hence 07:00
    // UTC.
    EXPECT_EQ(ScheduleRule::nextChange(night, utc(2026, 3, 8, 5, 0), zone("America/New_York")),
              utc(2026, 3, 8, 7, 0));
}

} // namespace
} // namespace kestrune
