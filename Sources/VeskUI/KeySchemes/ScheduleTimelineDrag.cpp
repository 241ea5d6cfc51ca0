/*
 * Runs one pointer gesture as a state in a variant: press stores the point, move turns it into
 * Dragging or Inert once past the threshold, and release returns it to Idle and answers the edit.
 * The timeline model finds the target, snaps minutes and builds the new rule. The state keeps only
 * the target and the unsnapped minute, from which preview works out its range without changing
 * anything.
 */
#include "VeskUI/KeySchemes/ScheduleTimelineDrag.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrune {

namespace {

// The first piece of the band that holds its real start (or end): not one continued over midnight.
const TimelineSegment* grabbedPiece(const ScheduleTimelineModel& model, const Uuid& ruleID, bool start) {
    const auto& segments = model.segments();
    const auto found = std::ranges::find_if(segments, [&](const TimelineSegment& segment) {
        // For a band from 22:00 to 06:00, the piece that begins at 22:00 holds the start and the
        // one that stops at 06:00 holds the end.
        return segment.ruleID == ruleID &&
               !(start ? segment.continuesFromPrevious : segment.continuesIntoNext);
    });
    return found == segments.end() ? nullptr : &*found;
}

} // namespace

int ScheduleTimelineDrag::minuteAt(double x, double width) {
    // The width must be above zero; move and release both check that before they call.
    return ScheduleTimelineModel::minuteAtFraction(x / width);
}

void ScheduleTimelineDrag::press(double x, double y) {
    state_ = Pressed{x, y};
}

void ScheduleTimelineDrag::move(double x, double y, double width, const ScheduleTimelineModel& model) {
    if (width <= 0) {
        return;
    }
    if (auto* dragging = std::get_if<Dragging>(&state_)) {
        dragging->minute = minuteAt(x, width);
        return;
    }
    const auto* pressed = std::get_if<Pressed>(&state_);
    // Idle and Inert stop here too, so a movement without a live press changes nothing.
    if (pressed == nullptr || std::hypot(x - pressed->x, y - pressed->y) < threshold) {
        return;
    }
    // Asks with the press position, as the pointer has already travelled and may have left the
    // edge it pressed.
    if (const std::optional<TimelineDragTarget> grabbed = model.dragTarget(minuteAt(pressed->x, width))) {
        state_ = Dragging{*grabbed, minuteAt(x, width)};
    } else {
        state_ = Inert{};
    }
}

std::optional<TimelineDragTarget> ScheduleTimelineDrag::target() const {
    if (const auto* dragging = std::get_if<Dragging>(&state_)) {
        return dragging->target;
    }
    return std::nullopt;
}

std::optional<ScheduleTimelineDrag::Preview>
ScheduleTimelineDrag::preview(const ScheduleTimelineModel& model) const {
    const auto* dragging = std::get_if<Dragging>(&state_);
    if (dragging == nullptr) {
        return std::nullopt;
    }
    const int moved = ScheduleTimelineModel::snapped(dragging->minute);
    int lower = 0;
    int upper = 0;
    const std::optional<Uuid> resized = dragging->target.resizedRuleID();
    if (const std::optional<int> anchor = dragging->target.anchorMinute()) {
        // Ordering the two ends lets a new band be drawn leftwards: anchor 600 with the pointer at
        // 540 gives 540 to 600.
        lower = ScheduleTimelineModel::snapped(std::min(dragging->minute, *anchor));
        upper = ScheduleTimelineModel::snapped(std::max(dragging->minute, *anchor));
    } else {
        const bool start = dragging->target.kind() == TimelineDragTarget::Kind::resizeStart;
        const TimelineSegment* piece = grabbedPiece(model, *resized, start);
        if (piece == nullptr) {
            return std::nullopt;
        }
        lower = start ? moved : piece->startMinute;
        upper = start ? piece->endMinute : moved;
    }
    // An edge dragged to or past the opposite one leaves no range, nor do two ends that snap to
    // the same minute.
    if (lower >= upper) {
        return std::nullopt;
    }
    return Preview{lower, upper, model.overlaps(lower, upper, resized)};
}

std::optional<ScheduleTimelineDrag::Edit>
ScheduleTimelineDrag::release(double x, double width, const ScheduleTimelineModel& model,
                              const std::optional<Uuid>& firstSchemeID, UuidGenerator& ids) {
    // The state is reset before any return, and the local copy keeps the finished drag readable
    // below.
    const auto ended = std::exchange(state_, Idle{});
    const auto* dragging = std::get_if<Dragging>(&ended);
    if (dragging == nullptr || width <= 0) {
        return std::nullopt;
    }
    const int minute = minuteAt(x, width);
    if (const std::optional<int> anchor = dragging->target.anchorMinute()) {
        if (!firstSchemeID) {
            return std::nullopt;
        }
        if (auto rule = model.newRule(*anchor, minute, *firstSchemeID, ids)) {
            return Edit{Edit::Kind::add, std::move(*rule)};
        }
        return std::nullopt;
    }
    const auto& rules = model.rules();
    // The band is looked up again by id, since the model passed now may no longer hold it.
    const auto band = std::ranges::find(rules, *dragging->target.resizedRuleID(), &ScheduleRule::id);
    if (band == rules.end()) {
        return std::nullopt;
    }
    if (auto rule = ScheduleTimelineModel::resizing(*band, dragging->target, minute)) {
        return Edit{Edit::Kind::replace, std::move(*rule)};
    }
    return std::nullopt;
}

} // namespace kestrune
