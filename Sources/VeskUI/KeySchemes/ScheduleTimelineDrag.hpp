#pragma once

// A drag on the weekly timeline's strip: it creates a band on the shown day or moves the start or
// the end of one, in 15-minute steps. What it grabs is fixed from the press point once the pointer
// has moved 3 points; a press that grabs nothing (inside a band, away from its edges) leaves the
// whole gesture inert. While it lasts it previews what releasing would make, and releasing answers
// the one edit to store, if any. Positions are in the strip's own coordinates, `width` its width.

#include "VeskRules/KeyLights/ScheduleTimelineModel.hpp"

#include <optional>
#include <variant>

namespace kestrune {

class UuidGenerator;

class ScheduleTimelineDrag {
public:
    // How far the pointer moves before a press becomes a drag.
    static constexpr double threshold = 3;

    // The minutes a release would give the band, and whether they reach into another band.
    struct Preview {
        int lowerMinute = 0;
        int upperMinute = 0;
        bool crosses = false;
        bool operator==(const Preview&) const = default;
    };
    // What a release stores.
    struct Edit {
        enum class Kind { add, replace };
        Kind kind = Kind::add;
        ScheduleRule rule;
        bool operator==(const Edit&) const = default;
    };

    void press(double x, double y);
    // A movement with the button held.
    void move(double x, double y, double width, const ScheduleTimelineModel& model);
    // The band made or changed by releasing at `x`; none when the drag never started, grabbed
    // nothing or would change nothing. A create takes the first scheme; without one it adds nothing.
    // Back to idle in every case.
    std::optional<Edit> release(double x, double width, const ScheduleTimelineModel& model,
                                const std::optional<Uuid>& firstSchemeID, UuidGenerator& ids);
    void cancel() { state_ = Idle{}; }

    bool isDragging() const { return std::holds_alternative<Dragging>(state_); }
    // What the drag grabbed; none before it started or when it grabbed nothing.
    std::optional<TimelineDragTarget> target() const;
    // None while not dragging and when the range would be empty.
    std::optional<Preview> preview(const ScheduleTimelineModel& model) const;

private:
    struct Idle {};
    struct Pressed {
        double x = 0;
        double y = 0;
    };
    // A press that grabbed nothing: the rest of the gesture does nothing.
    struct Inert {};
    struct Dragging {
        TimelineDragTarget target;
        int minute = 0; // under the pointer, not snapped
    };

    static int minuteAt(double x, double width);

    std::variant<Idle, Pressed, Inert, Dragging> state_;
};

} // namespace kestrune
