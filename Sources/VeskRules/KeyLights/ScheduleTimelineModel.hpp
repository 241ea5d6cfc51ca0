#pragma once

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyLights/ScheduleRule.hpp"

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

class UuidGenerator;

// The piece of one band on one day, in minutes of the day (the end 1440 is midnight at its end).
struct TimelineSegment {
    Uuid ruleID;
    Uuid schemeID;
    int startMinute = 0;
    int endMinute = 0;
    // The morning part of a band that began the day before.
    bool continuesFromPrevious = false;
    // The piece runs to midnight and the band goes on into the next day.
    bool continuesIntoNext = false;

    // Unique on one day: the pieces of one band never start at the same minute.
    std::string id() const { return ruleID.text() + "-" + std::to_string(startMinute); }

    bool operator==(const TimelineSegment&) const = default;
};

// A stretch of one day that two or more bands cover, the bands ranked by the profile's list order.
struct TimelineOverlap {
    int startMinute = 0;
    int endMinute = 0;
    std::vector<Uuid> ruleIDs;

    int id() const { return startMinute; }
    // The band listed first, whose scheme the schedule rule takes for those minutes.
    std::optional<Uuid> winnerID() const {
        return ruleIDs.empty() ? std::nullopt : std::optional(ruleIDs.front());
    }

    bool operator==(const TimelineOverlap&) const = default;
};

// What a press on the line grabs: an empty spot (to create a band from the anchor on the 15-minute
// grid), or the start or end edge of a band.
class TimelineDragTarget {
public:
    enum class Kind { create, resizeStart, resizeEnd };

    static TimelineDragTarget create(int anchorMinute) { return TimelineDragTarget(Create{anchorMinute}); }
    static TimelineDragTarget resizeStart(const Uuid& ruleID) {
        return TimelineDragTarget(ResizeStart{ruleID});
    }
    static TimelineDragTarget resizeEnd(const Uuid& ruleID) { return TimelineDragTarget(ResizeEnd{ruleID}); }

    Kind kind() const { return Cases::kindOf(value_); }
    std::optional<int> anchorMinute() const;
    // The band whose edge moves; none for `create`.
    std::optional<Uuid> resizedRuleID() const;

    bool operator==(const TimelineDragTarget&) const = default;

private:
    struct Create {
        int anchorMinute;
        bool operator==(const Create&) const = default;
    };
    struct ResizeStart {
        Uuid ruleID;
        bool operator==(const ResizeStart&) const = default;
    };
    struct ResizeEnd {
        Uuid ruleID;
        bool operator==(const ResizeEnd&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::create, Create>, TaggedCase<Kind::resizeStart, ResizeStart>,
                              TaggedCase<Kind::resizeEnd, ResizeEnd>>;
    explicit TimelineDragTarget(Cases::Variant value)
        : value_(value) {}

    Cases::Variant value_;
};

// One weekday's line of a profile's time bands: their pieces, where they overlap, and what pressing
// and dragging on the line does. Pure values; the schedule editor turns results into edits.
class ScheduleTimelineModel {
public:
    static constexpr int minutesPerDay = 1440;
    static constexpr int snapMinutes = 15;
    // How far from an edge, in minutes, a press still grabs it.
    static constexpr int edgeTolerance = 20;

    ScheduleTimelineModel(std::vector<ScheduleRule> rules, Weekday day);

    Weekday day() const { return day_; }
    // The profile's bands as given, invalid ones included.
    const std::vector<ScheduleRule>& rules() const { return rules_; }
    // The pieces of the valid bands on the day, band after band in list order.
    const std::vector<TimelineSegment>& segments() const { return segments_; }
    // Sorted by start; they never intersect.
    const std::vector<TimelineOverlap>& overlaps() const { return overlaps_; }
    bool hasOverlap() const { return !overlaps_.empty(); }

    // Whether the minutes lower ..< upper reach into a piece of a band other than `ignoring`;
    // touching a piece at an end does not count.
    bool overlaps(int lower, int upper, const std::optional<Uuid>& ignoring) const;
    // The nearest start or end edge within the tolerance (midnight edges of a band that goes on over
    // midnight are never offered); else nothing inside a piece, and `create` on an empty spot.
    std::optional<TimelineDragTarget> dragTarget(int minute) const;
    // A band of this day alone, from the one minute to the other on the grid, with a fresh
    // identifier; none when the grid leaves nothing or the whole day.
    std::optional<ScheduleRule> newRule(int from, int to, const Uuid& schemeID, UuidGenerator& ids) const;

    // The band with the target's edge moved to the minute on the grid; none for `create`, and when
    // the band would not change or could never be in force.
    static std::optional<ScheduleRule> resizing(const ScheduleRule& rule, const TimelineDragTarget& edge,
                                                int minute);
    // The pieces of one band on one day: a band over midnight has an evening piece on its days and a
    // morning piece on the days after them.
    static std::vector<TimelineSegment> segments(const ScheduleRule& rule, Weekday day);
    // The valid bands of the list, other than the band itself, that overlap it on some weekday.
    static std::vector<ScheduleRule> rulesCrossing(const ScheduleRule& rule,
                                                   std::span<const ScheduleRule> rules);
    // The minute at a horizontal position given as a fraction of the line's width, 0 … 1440.
    static int minuteAtFraction(double fraction);
    // The minute on the 15-minute grid, 0 … 1440.
    static int snapped(int minute);
    // The minute of the day and the weekday of an instant (the mark for the current time); what the
    // calendar cannot tell counts as 0 and Monday.
    static int minuteOf(Instant instant, const Calendar& calendar);
    static Weekday weekdayOf(Instant instant, const Calendar& calendar);
    // The time of a minute of the line: 1440 is 00:00; none for a negative minute.
    static std::optional<ClockTime> time(int minute);

    bool operator==(const ScheduleTimelineModel&) const = default;

private:
    Weekday day_;
    std::vector<ScheduleRule> rules_;
    std::vector<TimelineSegment> segments_;
    std::vector<TimelineOverlap> overlaps_;
};

} // namespace kestrune
