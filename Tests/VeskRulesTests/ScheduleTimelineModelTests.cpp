/*
 * Checks the model behind a one-day timeline of schedule bands, where positions are minutes from 0
 * to 1440. A list of bands and a weekday go in; the model cuts the bands into segments for that
 * day, and from these come the overlaps and what a press at a given minute would grab. Further
 * tests turn a drag into a new or resized band on a 15-minute grid, look for bands that collide on
 * any weekday, and convert fractions and instants to minutes. List order matters throughout,
 * because it decides which band wins.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "Support/Instants.hpp"
#include "VeskRules/KeyLights/ScheduleTimelineModel.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Model = ScheduleTimelineModel;

struct ScheduleTimeline : ::testing::Test {
    SequenceUuidGenerator ids;
    // Members initialise in declaration order, so ids has to stay above this line, which already
    // draws from it.
    Uuid schemeID = ids.next();

    // Each call draws a fresh id, so two bands with the same times still count as different bands.
    // The day defaults to Monday, the weekday most models here are built for.
    ScheduleRule band(std::string_view start, std::string_view end,
                      std::set<Weekday> days = {Weekday::monday}) {
        return {ids.next(), *ClockTime::fromText(start), *ClockTime::fromText(end), std::move(days),
                schemeID};
    }

    // Builds the expected segment by hand. The two flags tell whether the band continues from the
    // day before or into the day after, as opposed to really starting or ending at that edge.
    TimelineSegment piece(const ScheduleRule& rule, int start, int end, bool fromPrevious = false,
                          bool intoNext = false) const {
        return {rule.id, rule.schemeID, start, end, fromPrevious, intoNext};
    }
};

// 22:00 to 06:00 on Friday becomes 1320 to 1440 on Friday and 0 to 360 on Saturday, with the flags
// marking the cut at midnight.
TEST_F(ScheduleTimeline, BandsOverMidnightHaveAnEveningAndAMorningPiece) {
    const ScheduleRule friday = band("22:00", "06:00", {Weekday::friday});
    EXPECT_THAT(Model({friday}, Weekday::friday).segments(),
                ElementsAre(piece(friday, 1320, 1440, false, true)));
    EXPECT_THAT(Model({friday}, Weekday::saturday).segments(),
                ElementsAre(piece(friday, 0, 360, true, false)));
    EXPECT_THAT(Model({friday}, Weekday::thursday).segments(), IsEmpty());

    // An end of 00:00 is minute 1440 of the same day. Nothing is carried over, so the flag stays
    // false and Tuesday gets no piece, not even an empty one.
    const ScheduleRule toMidnight = band("22:00", "00:00");
    EXPECT_THAT(Model::segments(toMidnight, Weekday::monday), ElementsAre(piece(toMidnight, 1320, 1440)));
    EXPECT_THAT(Model::segments(toMidnight, Weekday::tuesday), IsEmpty());

    // With both days listed, Monday shows its own evening and the tail of Sunday's band. The
    // evening piece comes first, so the result is not sorted by start.
    const ScheduleRule twoDays = band("23:00", "02:00", {Weekday::sunday, Weekday::monday});
    EXPECT_THAT(Model::segments(twoDays, Weekday::monday),
                ElementsAre(piece(twoDays, 1380, 1440, false, true), piece(twoDays, 0, 120, true, false)));
    EXPECT_EQ(piece(twoDays, 0, 120).id(), twoDays.id.text() + "-0");

    EXPECT_THAT(Model::segments(band("09:00", "09:00"), Weekday::monday), IsEmpty());
    EXPECT_THAT(Model::segments(band("09:00", "10:00", {}), Weekday::monday), IsEmpty());
}

// The ids in an overlap follow the order of the list, not start times, and the first one is the
// winner. Swapping a and b keeps the range 660 to 720 but changes the winner.
TEST_F(ScheduleTimeline, OverlapsRankTheirBandsByListOrder) {
    const ScheduleRule a = band("09:00", "12:00");
    const ScheduleRule b = band("11:00", "13:00");
    EXPECT_THAT(Model({a, b}, Weekday::monday).overlaps(),
                ElementsAre(TimelineOverlap{660, 720, {a.id, b.id}}));
    const Model reversed({b, a}, Weekday::monday);
    EXPECT_THAT(reversed.overlaps(), ElementsAre(TimelineOverlap{660, 720, {b.id, a.id}}));
    EXPECT_EQ(reversed.overlaps().front().winnerID(), b.id);

    // The range is cut wherever the set of bands changes. Here 540-1020, 600-720 and 660-780 give
    // two bands from 600, three from 660 and two again from 720 to 780.
    const ScheduleRule wide = band("09:00", "17:00");
    const ScheduleRule middle = band("10:00", "12:00");
    const ScheduleRule late = band("11:00", "13:00");
    EXPECT_THAT(Model({wide, middle, late}, Weekday::monday).overlaps(),
                ElementsAre(TimelineOverlap{600, 660, {wide.id, middle.id}},
                            TimelineOverlap{660, 720, {wide.id, middle.id, late.id}},
                            TimelineOverlap{720, 780, {wide.id, late.id}}));

    // One band ends at 720 and the other starts there; as ends are exclusive, touching is no
    // overlap.
    const ScheduleRule touching = band("12:00", "14:00");
    EXPECT_FALSE(Model({a, touching}, Weekday::monday).hasOverlap());
    const ScheduleRule same = band("09:00", "12:00");
    EXPECT_THAT(Model({a, same}, Weekday::monday).overlaps(),
                ElementsAre(TimelineOverlap{540, 720, {a.id, same.id}}));

    // An invalid band stays in rules() but yields no segment, so it takes no rank even at the head
    // of the list.
    const ScheduleRule invalid = band("10:00", "10:00");
    const Model withInvalid({invalid, b, a}, Weekday::monday);
    EXPECT_EQ(withInvalid.segments().size(), 2U);
    EXPECT_EQ(withInvalid.rules().size(), 3U);
    EXPECT_THAT(withInvalid.overlaps(), ElementsAre(TimelineOverlap{660, 720, {b.id, a.id}}));
}

// The id names a band to leave out, so that a band can be tested against the others without
// hitting itself. Ranges are half-open: from 1020, where the band ends, nothing is touched, while
// from 1019 its last minute is. An empty range touches nothing, even in the middle of a band.
TEST_F(ScheduleTimeline, RangeTouchesOnlyOtherBandsPieces) {
    const ScheduleRule day = band("09:00", "17:00");
    const Model model({day}, Weekday::monday);
    EXPECT_FALSE(model.overlaps(600, 660, day.id));
    EXPECT_TRUE(model.overlaps(600, 660, std::nullopt));
    EXPECT_FALSE(model.overlaps(660, 660, std::nullopt));
    EXPECT_FALSE(model.overlaps(1020, 1080, std::nullopt));
    EXPECT_TRUE(model.overlaps(1019, 1080, std::nullopt));
}

TEST_F(ScheduleTimeline, PressGrabsTheNearestEdgeWithinTwentyMinutes) {
    const ScheduleRule day = band("09:00", "17:00");
    const Model model({day}, Weekday::monday);
    // The band spans 540 to 1020 and an edge is grabbed from up to 20 minutes away on either side:
    // 520 and 560 still reach the start, 561 does not. Inside the band but out of reach gives
    // nothing. In free space a press creates, starting on the grid: 1041 is 21 past the end and
    // snaps to 1035.
    const std::pair<int, std::optional<TimelineDragTarget>> cases[] = {
        {555, TimelineDragTarget::resizeStart(day.id)},
        {560, TimelineDragTarget::resizeStart(day.id)},
        {561, std::nullopt},
        {1000, TimelineDragTarget::resizeEnd(day.id)},
        {1030, TimelineDragTarget::resizeEnd(day.id)},
        {1041, TimelineDragTarget::create(1035)},
        {300, TimelineDragTarget::create(300)},
        {520, TimelineDragTarget::resizeStart(day.id)},
    };
    for (const auto& [minute, expected] : cases) {
        EXPECT_EQ(model.dragTarget(minute), expected) << minute;
    }

    // Minute 600 is the end of one band and the start of the other, both at distance zero; the
    // band listed first wins the tie.
    const ScheduleRule first = band("09:00", "10:00");
    const ScheduleRule second = band("10:00", "11:00");
    EXPECT_EQ(Model({first, second}, Weekday::monday).dragTarget(600),
              TimelineDragTarget::resizeEnd(first.id));
    EXPECT_EQ(Model({second, first}, Weekday::monday).dragTarget(600),
              TimelineDragTarget::resizeStart(second.id));

    // The midnight edges of a band that goes on over midnight are not offered.
    const ScheduleRule night = band("22:00", "02:00");
    // 1435 is within reach of 1440, but the band only continues there. The press is also inside
    // the piece, so no new band is offered either.
    EXPECT_EQ(Model({night}, Weekday::monday).dragTarget(1435), std::nullopt);
    EXPECT_EQ(Model({night}, Weekday::tuesday).dragTarget(5), std::nullopt);
    EXPECT_EQ(Model({night}, Weekday::tuesday).dragTarget(130), TimelineDragTarget::resizeEnd(night.id));
}

// The two ends may come in either order and are snapped separately: 1000 goes up to 1005, which is
// 16:45, and 1041 goes down to 1035, which is 17:15.
TEST_F(ScheduleTimeline, DraggedBandSitsOnTheGridOfItsDay) {
    const Model model({}, Weekday::wednesday);
    const auto made = model.newRule(1041, 1000, schemeID, ids);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->start.text(), "16:45");
    EXPECT_EQ(made->end.text(), "17:15");
    EXPECT_EQ(made->days, std::set{Weekday::wednesday});
    EXPECT_EQ(made->schemeID, schemeID);
    // Both ends of the full day become 00:00, which would make equal times, so no band results.
    // Below, 605 snaps back to 600 with the same outcome.
    EXPECT_EQ(model.newRule(0, 1440, schemeID, ids), std::nullopt);
    EXPECT_EQ(model.newRule(600, 605, schemeID, ids), std::nullopt);
    const auto toMidnight = model.newRule(1380, 1440, schemeID, ids);
    ASSERT_TRUE(toMidnight.has_value());
    EXPECT_EQ(toMidnight->end, ClockTime::midnight());
    EXPECT_NE(toMidnight->id, made->id);
}

TEST_F(ScheduleTimeline, ResizingMovesOneEdgeOnTheGrid) {
    const ScheduleRule day = band("09:00", "17:00");
    // Moving the end to 480, before the 09:00 start, is allowed and makes a band that runs over
    // midnight. The start and the id stay as they were.
    const auto crossing = Model::resizing(day, TimelineDragTarget::resizeEnd(day.id), 480);
    ASSERT_TRUE(crossing.has_value());
    EXPECT_EQ(crossing->end.text(), "08:00");
    EXPECT_EQ(crossing->start, day.start);
    EXPECT_EQ(crossing->id, day.id);
    // Nothing comes back when the start would land on the end, nor below, where 1019 snaps to 1020
    // and the end would stay where it is. A create target has no edge to move.
    EXPECT_EQ(Model::resizing(day, TimelineDragTarget::resizeStart(day.id), 1020), std::nullopt);
    EXPECT_EQ(Model::resizing(day, TimelineDragTarget::resizeEnd(day.id), 1019), std::nullopt);
    EXPECT_EQ(Model::resizing(day, TimelineDragTarget::create(600), 700), std::nullopt);
    EXPECT_EQ(Model::resizing(day, TimelineDragTarget::resizeEnd(day.id), 1440)->end, ClockTime::midnight());
}

TEST_F(ScheduleTimeline, CrossingBandsOnAnyWeekday) {
    const ScheduleRule monday = band("09:00", "12:00");
    const ScheduleRule tuesday = band("11:00", "13:00", {Weekday::tuesday});
    // The times share 11:00 to 12:00, but on different days, so they do not cross. The band asked
    // about is in the list as well and is not reported against itself.
    EXPECT_THAT(Model::rulesCrossing(monday, std::vector{monday, tuesday}), IsEmpty());

    // The Sunday band reaches Monday from 0 to 120 and meets the one from 60 to 180; the band from
    // 540 on stays clear.
    const ScheduleRule sundayNight = band("23:00", "02:00", {Weekday::sunday});
    const ScheduleRule mondayEarly = band("01:00", "03:00");
    EXPECT_THAT(Model::rulesCrossing(sundayNight, std::vector{sundayNight, mondayEarly, monday}),
                ElementsAre(mondayEarly));
    const ScheduleRule invalid = band("09:00", "09:00");
    EXPECT_THAT(Model::rulesCrossing(invalid, std::vector{monday}), IsEmpty());
    EXPECT_THAT(Model::rulesCrossing(monday, std::vector{invalid, monday}), IsEmpty());
}

TEST(ScheduleTimelineModel, PositionsGridAndTimes) {
    // A fraction is a share of 1440 minutes, held to 0 and 1440 at the ends. NaN has no side to
    // clamp to and becomes 0.
    const std::pair<double, int> fractions[] = {{0.5, 720},  {-0.1, 0},         {1.2, 1440},     {0.0, 0},
                                                {1.0, 1440}, {std::nan(""), 0}, {INFINITY, 1440}};
    for (const auto& [fraction, minute] : fractions) {
        EXPECT_EQ(Model::minuteAtFraction(fraction), minute) << fraction;
    }
    // Snapping goes to the nearest quarter hour, so 7 falls to 0 and 8 rises to 15. The result is
    // kept within the day: 1448 would round to 1455 and is held at 1440.
    const std::pair<int, int> snaps[] = {{7, 0}, {8, 15}, {22, 15}, {23, 30}, {1448, 1440}, {-8, 0}};
    for (const auto& [minute, snapped] : snaps) {
        EXPECT_EQ(Model::snapped(minute), snapped) << minute;
    }
    EXPECT_EQ(Model::time(-5), std::nullopt);
    // The end of the timeline maps to 00:00 here, although ClockTime::fromMinutes refuses 1440.
    EXPECT_EQ(Model::time(1440), ClockTime::midnight());
    EXPECT_EQ(Model::time(425)->text(), "07:05");

    // Monday 5 January 2026, 14:30 UTC is 09:30 in New York.
    const ZonedCalendar newYork = testing::zone("America/New_York");
    EXPECT_EQ(Model::minuteOf(testing::utc(2026, 1, 5, 14, 30), newYork), 570);
    // 03:00 UTC on Monday is still 22:00 on Sunday in New York.
    EXPECT_EQ(Model::weekdayOf(testing::utc(2026, 1, 5, 3, 0), newYork), Weekday::sunday);
}

} // namespace
} // namespace kestrune
