/*
 * Checks how ZonedCalendar turns UTC instants into what a clock, a calendar and a locale show in a
 * named zone, and how nextTime goes the other way, from minutes of the day to the next instant.
 * The instants are fixed, so no result depends on today's date. The expected values rest on the
 * time zone and locale data in use.
 */
#include "Platform/Time/Calendar.hpp"
#include "Platform/Time/CalendarStyles.hpp"
#include "Support/Instants.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using testing::utc;
using testing::zone;

TEST(ZonedCalendar, ReadsWeekdayHourAndMinuteInItsZone) {
    struct Case {
        const char* zone;
        Instant instant;
        WallTime expected;
    };
    // The first field of WallTime is the weekday, with Sunday as 1 and Monday as 2. Seconds are
    // cut off, not rounded: 9:00:59 reads as 9:00.
    const Case cases[] = {
        // Monday 5 January 2026.
        {"Europe/Lisbon", utc(2026, 1, 5, 9, 0, 59), {2, 9, 0}},
        {"America/New_York", utc(2026, 1, 5, 3, 30), {1, 22, 30}}, // still Sunday there
        {"America/Sao_Paulo", utc(2026, 1, 5, 2, 59), {1, 23, 59}},
        // Summer time: Lisbon is an hour ahead of UTC.
        {"Europe/Lisbon", utc(2026, 7, 4, 23, 15), {1, 0, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zone(c.zone).wallTime(c.instant), c.expected) << c.zone;
    }
}

TEST(ZonedCalendar, UnknownZoneIsRefused) {
    EXPECT_FALSE(ZonedCalendar::named("Mars/Olympus_Mons").has_value());
    EXPECT_FALSE(ZonedCalendar::named("").has_value());
    // The machine's own zone is unknown here, so the test asks for a reading and not for a value.
    EXPECT_TRUE(ZonedCalendar::current().wallTime(utc(2026, 1, 5)).has_value());
}

TEST(ZonedCalendar, NextTimeIsStrictlyAfterAndTheEarliestOfTheTimes) {
    const ZonedCalendar lisbon = zone("Europe/Lisbon");
    // Times are minutes since midnight, here 1020 and 540 with the later one first, so nextTime
    // cannot rely on the order it is given.
    const std::vector<int> nineAndFive = {17 * 60, 9 * 60};
    struct Case {
        Instant after;
        Instant expected;
    };
    const Case cases[] = {
        {utc(2026, 1, 5, 8, 59, 59), utc(2026, 1, 5, 9, 0)},
        {utc(2026, 1, 5, 9, 0), utc(2026, 1, 5, 17, 0)}, // exactly at an edge: that edge is past
        {utc(2026, 1, 5, 9, 0) + std::chrono::milliseconds(1), utc(2026, 1, 5, 17, 0)},
        {utc(2026, 1, 5, 17, 0), utc(2026, 1, 6, 9, 0)},
        {utc(2026, 12, 31, 23, 30), utc(2027, 1, 1, 9, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lisbon.nextTime(c.after, nineAndFive), c.expected);
    }
    EXPECT_EQ(lisbon.nextTime(utc(2026, 1, 5), {}), std::nullopt);
    const std::vector<int> lastMinute = {23 * 60 + 59};
    // 23:59:30 is still inside the minute but past its start, so the answer is the next day's
    // 23:59.
    EXPECT_EQ(lisbon.nextTime(utc(2026, 1, 5, 23, 59, 30), lastMinute), utc(2026, 1, 6, 23, 59));
}

TEST(ZonedCalendar, SkippedTimeCountsAtTheEndOfTheGapAndRepeatedTimeAtItsFirstOccurrence) {
    struct Case {
        const char* zone;
        int minuteOfDay;
        Instant after;
        Instant expected;
    };
    // Each time yields one instant a day. In the gap, 02:30 becomes 07:00 UTC, which is 03:00 on
    // the new clock; asked from exactly there, the answer moves on to 02:30 the next day, 06:30
    // UTC. In the repeated hour, asking from 06:10 UTC passes over the second 01:30 at 06:30 and
    // gives the following day.
    const Case cases[] = {
        // New York springs forward on 8 March 2026 at 02:00 EST (07:00 UTC): 02:30 never shows.
        {"America/New_York", 2 * 60 + 30, utc(2026, 3, 8, 5, 0), utc(2026, 3, 8, 7, 0)},
        {"America/New_York", 2 * 60 + 30, utc(2026, 3, 8, 7, 0), utc(2026, 3, 9, 6, 30)},
        // It falls back on 1 November 2026: 01:30 comes first at 05:30 UTC, again at 06:30 UTC.
        {"America/New_York", 90, utc(2026, 11, 1, 4, 0), utc(2026, 11, 1, 5, 30)},
        {"America/New_York", 90, utc(2026, 11, 1, 5, 30), utc(2026, 11, 2, 6, 30)},
        {"America/New_York", 90, utc(2026, 11, 1, 6, 10), utc(2026, 11, 2, 6, 30)},
        // Lisbon falls back on 25 October 2026 from 02:00 WEST to 01:00 WET.
        {"Europe/Lisbon", 90, utc(2026, 10, 24, 23, 0), utc(2026, 10, 25, 0, 30)},
        {"Europe/Lisbon", 90, utc(2026, 10, 25, 1, 0), utc(2026, 10, 26, 1, 30)},
        // São Paulo once skipped midnight: 4 November 2018 began at 01:00 (03:00 UTC).
        {"America/Sao_Paulo", 0, utc(2018, 11, 3, 12, 0), utc(2018, 11, 4, 3, 0)},
        {"America/Sao_Paulo", 30, utc(2018, 11, 3, 12, 0), utc(2018, 11, 4, 3, 0)},
    };
    for (const Case& c : cases) {
        const std::vector<int> times = {c.minuteOfDay};
        EXPECT_EQ(zone(c.zone).nextTime(c.after, times), c.expected) << c.zone << " " << c.minuteOfDay;
    }
}

TEST(ZonedCalendar, EdgesOnBothSidesOfAGapKeepTheirOrder) {
    const ZonedCalendar newYork = zone("America/New_York");
    const std::vector<int> times = {2 * 60 + 30, 3 * 60 + 30};
    // If the skipped 02:30 were shifted by the lost hour it would land on 03:30 and merge with the
    // other time. Pinned to the end of the gap it comes at 07:00 UTC, half an hour ahead of 03:30
    // at 07:30 UTC.
    const Instant gapEnd = utc(2026, 3, 8, 7, 0);
    EXPECT_EQ(newYork.nextTime(utc(2026, 3, 8, 5, 0), times), gapEnd);
    EXPECT_EQ(newYork.nextTime(gapEnd, times), utc(2026, 3, 8, 7, 30));
}

TEST(ZonedCalendar, WritesInstantsAsTheLocaleWritesASkeletonInItsZone) {
    struct Case {
        const char* zone;
        const char* skeleton;
        const char* locale;
        std::string expected;
    };
    // Monday 5 January 2026, 14:05 UTC.
    const Instant instant = utc(2026, 1, 5, 14, 5);
    // The j in a skeleton stands for the locale's preferred hour form, which is why one skeleton
    // gives 24-hour text in pt_BR and AM or PM in en_US. The en_US text has a narrow no-break
    // space, U+202F, before AM and PM; an ordinary space would not compare equal.
    const Case cases[] = {
        {"Europe/Lisbon", "jm", "pt_BR", "14:05"},
        {"America/New_York", "jm", "pt_BR", "09:05"},
        {"America/New_York", "jm", "en_US", "9:05\u202fAM"},
        {"Asia/Tokyo", "Ejm", "en_US", "Mon 11:05\u202fPM"},
        {"Asia/Tokyo", "Ejm", "es", "lun, 23:05"},
        {"Asia/Tokyo", "Ejm", "pt_BR", "seg., 23:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zone(c.zone).formatted(instant, c.skeleton, c.locale), c.expected)
            << c.zone << " " << c.locale;
    }
}

TEST(ZonedCalendar, WritesInstantsInTheLocalesDateAndTimeStylesInItsZone) {
    // Monday 5 January 2026, 14:05 UTC.
    const Instant instant = utc(2026, 1, 5, 14, 5);
    EXPECT_EQ(formattedInStyles(zone("America/New_York"), instant, DateTimeStyle::mediumForm,
                                DateTimeStyle::shortForm, "en_US"),
              "Jan 5, 2026, 9:05\u202fAM");
    EXPECT_EQ(formattedInStyles(zone("Europe/Madrid"), instant, DateTimeStyle::mediumForm,
                                DateTimeStyle::shortForm, "es_ES"),
              "5 ene 2026, 15:05");
    EXPECT_EQ(formattedInStyles(zone("Europe/Lisbon"), instant, DateTimeStyle::shortForm,
                                DateTimeStyle::shortForm, "pt_BR"),
              "05/01/2026, 14:05");
}

TEST(ZonedCalendar, TellsWhetherTwoInstantsShareADayInItsZone) {
    const ZonedCalendar lisbon = zone("Europe/Lisbon");
    const ZonedCalendar newYork = zone("America/New_York");
    EXPECT_TRUE(lisbon.isSameDay(utc(2026, 1, 5, 0, 0), utc(2026, 1, 5, 23, 59)));
    EXPECT_FALSE(lisbon.isSameDay(utc(2026, 1, 5, 23, 59), utc(2026, 1, 6, 0, 1)));
    // The same two instants fall on different days in Lisbon; in New York they are 18:59 and 19:01
    // of 5 January.
    EXPECT_TRUE(newYork.isSameDay(utc(2026, 1, 5, 23, 59), utc(2026, 1, 6, 0, 1)));
    // Day and month agree here, so the year has to be compared too.
    EXPECT_FALSE(lisbon.isSameDay(utc(2026, 1, 5, 12, 0), utc(2027, 1, 5, 12, 0)));
}

TEST(ZonedCalendar, ReadsTheCalendarDayInItsZone) {
    struct Case {
        const char* zone;
        Instant instant;
        CalendarDate expected;
    };
    // Kiritimati is 14 hours ahead, so 10:00 UTC on 28 February is midnight of the leap day; New
    // York is 5 behind, so 04:59 UTC on New Year's Day is still 2025.
    const Case cases[] = {
        {"Etc/UTC", utc(2025, 3, 8, 2, 30), {2025, 3, 8}},
        {"America/Sao_Paulo", utc(2025, 3, 8, 2, 30), {2025, 3, 7}}, // still the evening before there
        {"Asia/Tokyo", utc(2025, 12, 31, 15, 0), {2026, 1, 1}},
        {"Pacific/Kiritimati", utc(2024, 2, 28, 10, 0), {2024, 2, 29}},
        {"America/New_York", utc(2026, 1, 1, 4, 59), {2025, 12, 31}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zone(c.zone).date(c.instant), c.expected) << c.zone;
    }
}

} // namespace
} // namespace kestrune
