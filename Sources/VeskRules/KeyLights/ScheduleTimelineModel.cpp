/*
 * Lays weekly bands out on the line of one weekday and answers what a pointer on that line can do.
 * The constructor cuts each band into pieces measured in minutes since midnight and works out the
 * overlaps from them; the queries for overlaps and drag targets then read those stored pieces.
 * `newRule` and `resizing` return a band as a value and leave the model as it is, so showing the
 * result takes a new model.
 */
#include "VeskRules/KeyLights/ScheduleTimelineModel.hpp"

#include "Platform/Values/UuidGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrune {

namespace {

int minutesOf(ClockTime time) {
    return time.minutesSinceMidnight();
}

// The overlapping stretches of the pieces, each with its bands ranked by their first place in the
// ranking; bands the ranking lacks come last, in piece order.
std::vector<TimelineOverlap> overlapsOf(const std::vector<TimelineSegment>& segments,
                                        const std::vector<Uuid>& ranking) {
    // Every start and end cuts the line. Pieces 480 to 720 and 600 to 840 give the boundaries 480,
    // 600, 720 and 840, and only the stretch from 600 to 720 has two bands.
    std::vector<int> boundaries;
    for (const TimelineSegment& segment : segments) {
        boundaries.push_back(segment.startMinute);
        boundaries.push_back(segment.endMinute);
    }
    std::ranges::sort(boundaries);
    boundaries.erase(std::ranges::unique(boundaries).begin(), boundaries.end());

    const auto rank = [&](const Uuid& id) { return std::ranges::find(ranking, id) - ranking.begin(); };
    std::vector<TimelineOverlap> overlaps;
    for (std::size_t index = 0; index + 1 < boundaries.size(); ++index) {
        const int lower = boundaries[index];
        const int upper = boundaries[index + 1];
        std::vector<Uuid> covering;
        for (const TimelineSegment& segment : segments) {
            // No piece begins or ends between two neighbouring boundaries, so a piece covers the
            // whole stretch or none of it.
            if (segment.startMinute <= lower && upper <= segment.endMinute) {
                covering.push_back(segment.ruleID);
            }
        }
        if (covering.size() < 2) {
            continue;
        }
        std::ranges::stable_sort(covering, {}, rank);
        // Touching stretches with the same bands become one. The lists compare equal only in the
        // same order, so the ranking sort has to come first.
        if (!overlaps.empty() && overlaps.back().endMinute == lower && overlaps.back().ruleIDs == covering) {
            overlaps.back().endMinute = upper;
        } else {
            overlaps.push_back({lower, upper, std::move(covering)});
        }
    }
    return overlaps;
}

} // namespace

std::optional<int> TimelineDragTarget::anchorMinute() const {
    const auto* create = std::get_if<Create>(&value_);
    return create ? std::optional(create->anchorMinute) : std::nullopt;
}

// Both edges give the same answer, so the kind is needed to tell which one is dragged.
std::optional<Uuid> TimelineDragTarget::resizedRuleID() const {
    if (const auto* start = std::get_if<ResizeStart>(&value_)) {
        return start->ruleID;
    }
    if (const auto* end = std::get_if<ResizeEnd>(&value_)) {
        return end->ruleID;
    }
    return std::nullopt;
}

ScheduleTimelineModel::ScheduleTimelineModel(std::vector<ScheduleRule> rules, Weekday day)
    : day_(day)
    , rules_(std::move(rules)) {
    std::vector<Uuid> ranking;
    // This reads the member because the parameter has been moved from. The order of the list
    // becomes the ranking, so earlier bands come first in each overlap.
    for (const ScheduleRule& rule : rules_) {
        ranking.push_back(rule.id);
        std::ranges::move(segments(rule, day_), std::back_inserter(segments_));
    }
    overlaps_ = overlapsOf(segments_, ranking);
}

// A band within one day gives at most one piece, an overnight band up to two. From 22:00 to 06:00
// on Mondays, Monday's line gets 1320 to the end of the day and Tuesday's gets 0 to 360. If it
// begins on both days, Tuesday has both pieces, the evening one first.
std::vector<TimelineSegment> ScheduleTimelineModel::segments(const ScheduleRule& rule, Weekday day) {
    std::vector<TimelineSegment> pieces;
    if (!rule.isValid()) {
        return pieces;
    }
    const int start = minutesOf(rule.start);
    const int end = minutesOf(rule.end);
    if (end > start) {
        if (rule.days.contains(day)) {
            pieces.push_back({rule.id, rule.schemeID, start, end, false, false});
        }
        return pieces;
    }
    if (rule.days.contains(day)) {
        // A band that ends at midnight is complete on this line, so it is not marked as continuing
        // and its end can still be dragged here.
        pieces.push_back({rule.id, rule.schemeID, start, minutesPerDay, false, end > 0});
    }
    if (end > 0 && rule.days.contains(previous(day))) {
        pieces.push_back({rule.id, rule.schemeID, 0, end, true, false});
    }
    return pieces;
}

// Bands that merely touch do not overlap: one ending at 600 leaves 600 free for the next. Leaving
// out a band by its identifier keeps it from colliding with itself; without an identifier every
// piece counts.
bool ScheduleTimelineModel::overlaps(int lower, int upper, const std::optional<Uuid>& ignoring) const {
    if (lower >= upper) {
        return false;
    }
    return std::ranges::any_of(segments_, [&](const TimelineSegment& segment) {
        return segment.ruleID != ignoring && segment.startMinute < upper && lower < segment.endMinute;
    });
}

std::optional<TimelineDragTarget> ScheduleTimelineModel::dragTarget(int minute) const {
    std::optional<TimelineDragTarget> nearest;
    int nearestDistance = edgeTolerance + 1;
    const auto consider = [&](int edge, TimelineDragTarget target) {
        const int distance = std::abs(minute - edge);
        // The strict comparison lets the first edge win a tie, by the order of the pieces and,
        // within a piece, start before end.
        if (distance <= edgeTolerance && distance < nearestDistance) {
            nearest = target;
            nearestDistance = distance;
        }
    };
    for (const TimelineSegment& segment : segments_) {
        // An edge made only by the cut at midnight is not an end of the band, so it cannot be
        // dragged.
        if (!segment.continuesFromPrevious) {
            consider(segment.startMinute, TimelineDragTarget::resizeStart(segment.ruleID));
        }
        if (!segment.continuesIntoNext) {
            consider(segment.endMinute, TimelineDragTarget::resizeEnd(segment.ruleID));
        }
    }
    if (nearest) {
        return nearest;
    }
    // Edges were tried first, so a minute inside a piece but away from its draggable edges gives
    // no target, and a new band cannot begin there.
    const bool insideAPiece = std::ranges::any_of(segments_, [&](const TimelineSegment& segment) {
        return segment.startMinute <= minute && minute < segment.endMinute;
    });
    if (insideAPiece) {
        return std::nullopt;
    }
    return TimelineDragTarget::create(snapped(minute));
}

std::optional<ScheduleRule> ScheduleTimelineModel::newRule(int from, int to, const Uuid& schemeID,
                                                           UuidGenerator& ids) const {
    // Dragging backwards gives the same band as dragging forwards. Ends that snap to the same
    // minute give none.
    const int low = snapped(std::min(from, to));
    const int high = snapped(std::max(from, to));
    if (low >= high) {
        return std::nullopt;
    }
    // The end of the line wraps to midnight: 1320 to 1440 becomes 22:00 to 00:00. A drag over the
    // whole line would give 00:00 twice, which is not a valid band, hence the test below.
    const auto start = ClockTime::fromMinutes(low % minutesPerDay);
    const auto end = ClockTime::fromMinutes(high % minutesPerDay);
    if (*start == *end) {
        return std::nullopt;
    }
    return ScheduleRule{ids.next(), *start, *end, {day_}, schemeID};
}

// Moving an edge past the other one is allowed and makes an overnight band: 08:00 to 12:00 with
// its end moved to 07:00 runs into the next morning. Equal ends or no change give nothing. The
// days stay as they are.
std::optional<ScheduleRule> ScheduleTimelineModel::resizing(const ScheduleRule& rule,
                                                            const TimelineDragTarget& edge, int minute) {
    const ClockTime time = *ClockTime::fromMinutes(snapped(minute) % minutesPerDay);
    ScheduleRule changed = rule;
    switch (edge.kind()) {
    case TimelineDragTarget::Kind::create:
        return std::nullopt;
    case TimelineDragTarget::Kind::resizeStart:
        changed.start = time;
        break;
    case TimelineDragTarget::Kind::resizeEnd:
        changed.end = time;
        break;
    }
    if (!changed.isValid() || changed == rule) {
        return std::nullopt;
    }
    return changed;
}

std::vector<ScheduleRule> ScheduleTimelineModel::rulesCrossing(const ScheduleRule& rule,
                                                               std::span<const ScheduleRule> rules) {
    std::vector<ScheduleRule> crossing;
    if (!rule.isValid()) {
        return crossing;
    }
    for (const ScheduleRule& other : rules) {
        if (other.id == rule.id || !other.isValid()) {
            continue;
        }
        // Each pair is laid out alone on every weekday, so an overlap can only come from these
        // two, including the part after midnight. Monday 22:00 to 06:00 and Tuesday 05:00 to 07:00
        // meet on Tuesday's line from 300 to 360.
        const bool crosses = std::ranges::any_of(allCases<Weekday>(), [&](Weekday day) {
            return ScheduleTimelineModel({rule, other}, day).hasOverlap();
        });
        if (crosses) {
            crossing.push_back(other);
        }
    }
    return crossing;
}

int ScheduleTimelineModel::minuteAtFraction(double fraction) {
    // A position that is no number lands at the start of the line.
    if (std::isnan(fraction)) {
        return 0;
    }
    // The clamp comes before the conversion, because converting a double outside the range of int
    // is undefined. A fraction of 0.5 gives 720.
    return static_cast<int>(std::clamp(std::round(fraction * minutesPerDay), 0.0, double(minutesPerDay)));
}

int ScheduleTimelineModel::snapped(int minute) {
    // Dividing as floating point keeps the remainder, so the minute goes to the nearest step
    // instead of always down.
    const double steps = std::round(minute / static_cast<double>(snapMinutes));
    return static_cast<int>(std::clamp(steps * snapMinutes, 0.0, double(minutesPerDay)));
}

int ScheduleTimelineModel::minuteOf(Instant instant, const Calendar& calendar) {
    const auto wall = calendar.wallTime(instant);
    return wall ? wall->hour * 60 + wall->minute : 0;
}

// Without a readable weekday the answer is Monday, so callers always get a line to show.
Weekday ScheduleTimelineModel::weekdayOf(Instant instant, const Calendar& calendar) {
    const auto wall = calendar.wallTime(instant);
    return (wall ? weekdayFromCalendarNumber(wall->weekday) : std::nullopt).value_or(Weekday::monday);
}

std::optional<ClockTime> ScheduleTimelineModel::time(int minute) {
    // The end of the line, minute 1440, reads as 00:00.
    return ClockTime::fromMinutes(minute % minutesPerDay);
}

} // namespace kestrune
